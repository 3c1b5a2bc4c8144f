// The product-data definition of the loudspeaker line (Resources/ProductData/
// keld-products.json): one record per model display name and the tables that
// name models (known-model order, grid groups, facing variants, array-kind lists,
// catalogue families). Product names, rigging tables and the data-file generators
// all read it from here. BuiltIn() is the process-wide copy read once from the
// program's resources; other instances are made by tests and tools.
#pragma once

#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Acoustic description of a model (see the definition's "acoustic" objects).
struct QelProductAcoustic {
  QString radiator;              // "piston", "line", "monopole", "cardioid", "omni"
  double sensitivityDb = 0.0;
  double lowHz = 0.0;
  int lowOrder = 0;
  double highHz = 0.0;
  int highOrder = 0;
  double coverageHorizontalDeg = 0.0;
  double coverageVerticalDeg = 0.0;
  double radiatorWidthMm = 0.0;
  double radiatorHeightMm = 0.0;
  double frontToBackDb = 0.0;
  double acousticCentreMm[3] = {0.0, 0.0, 0.0};
  double referenceDistanceM = 1.0;
  double gainLimitsDb[3] = {0.0, 0.0, 0.0};
  double peakLimitDb = 0.0;
};

struct QelProductModel {
  QString name;
  QString identifier;
  QString kind;           // microphone, omni, column, loudspeaker, subwoofer, arrayEq,
                          // qualified, facing, groundStack, rigging
  QString role;
  QString family;
  QString prefix;         // built-in file prefix
  QString catalogPrefix;  // prefix that only the catalogue supplies
  // A catalogue-named model whose mesh and physical data a default install
  // writes all the same (a page offers it where it offers built-in models).
  bool defaultInstall = false;
  QString base;           // the model a variant or configuration belongs to
  bool legacy = false;
  // Outline of the 3D model in millimetres; empty shape: the model has no files.
  QString shape;
  double frontWidth = 0.0;
  double rearWidth = 0.0;
  double frontHeight = 0.0;
  double rearHeight = 0.0;
  double depth = 0.0;
  // Physical-data keys in file order, values in the file's units.
  QVector<QPair<QString, QVector<double>>> phy;
  bool hasAcoustic = false;
  QelProductAcoustic acoustic;
  QJsonObject rigging;

  QString FilePrefix() const { return prefix.isEmpty() ? catalogPrefix : prefix; }
  bool HasDataFiles() const { return !FilePrefix().isEmpty() && !shape.isEmpty(); }
  bool HasDirectivity() const { return HasDataFiles() && hasAcoustic; }
  // Whether a default install writes the model's mesh and physical data: the
  // built-in models, and of the catalogue's the rigging parts (the insert
  // pages hang their default systems from them) and the models marked so.
  bool InDefaultInstall() const
  {
    return HasDataFiles() && (!prefix.isEmpty() || kind == QLatin1String("rigging") || defaultInstall);
  }
};

struct QelProductGridGroup {
  QString prefix;
  QStringList members;
};

struct QelProductFacingRow {
  QString base;
  QStringList variants;
};

// Rigging frames whose hung arrays get a factor of safety (the definition's
// "factorOfSafetyFrames" section): eight frames, each forward then rearward;
// the frame pair whose BGV-C1 pick-up limits are checked, and the cabinet
// whose weight scales those limits.
struct QelProductFosFrames {
  QStringList frames;
  QString bgvc1GridForward;
  QString bgvc1GridRearward;
  QString bgvc1ReferenceCabinet;
};

// One delay-integration type that the processor window offers besides "OFF"
// and "All Pass" (the definition's "delayIntegration" section).
struct QelProductDelayIntegrationRow {
  QString model;
  // The low-frequency model a filter-preset row is set up like; empty otherwise.
  QString equals;
  // The presets offered, in the order "pc63", "pc100", "pc125"; picking the
  // row chooses the first.
  QStringList presets;
  QString ok;       // immediate, delayOffset, highPass, adviceOnly or filterPreset
  QString partner;  // the second model named by delay-offset and matched-delay advice
  QString advice;   // adviceOnly: crossover, matchedDelay or curve
  int filterPreset = 0;  // filterPreset: 1 to 9
  bool lowFrequency = false;  // a subwoofer row (the model's kind)

  // The row's text, which is also the type name: the model, or the model
  // followed directly by "(=", equals and ")".
  QString Text() const;
};

// One delay-integration preset rule (the "presetRules" of the definition's
// "delayIntegration" section): the presets it applies to and what it sets.
struct QelProductDelayIntegrationRule {
  int number = 0;
  QStringList presets;  // whole preset names, compared exactly
  int row = -1;         // index into delayIntegrationBandRows; -1: no bands
  QVector<int> bands;   // the bands set (1 to 14); empty for the table kinds
  bool allBands = false;     // every band and the all-bands flag
  bool tableDriven = false;  // the row's used bands set, its unused ones cleared
  bool reversed = false;     // reverses the delay-integration polarity
};

struct QelProductCatalogFamily {
  QString name;
  QStringList models;
};

// One row of the role table: a model in a role, with whatever values the role
// gives its models (a splay cap, a frame, quantities, ...).
struct QelProductRoleRow {
  QString role;
  QString model;
  QJsonObject values;  // the row's keys other than "role" and "model"
};

// A role the definition knows: how many rows it must have (-1: at least one)
// and the values a model without a row takes.
struct QelProductRoleSet {
  QString name;
  int rows = -1;
  QJsonObject fallback;
};

class QelProductDefinition {
public:
  static QString DefaultPath();  // the copy in the program's resources
  static const QelProductDefinition& BuiltIn();
  // Loads a definition; a failure leaves it empty and is logged at level 0.
  static QelProductDefinition LoadLogged(const QString& path);

  // Reads and checks a definition; on failure returns false with a message and
  // leaves this object empty.
  bool Load(const QString& path, QString* error);

  const QelProductModel* Model(const QString& name) const;
  const QelProductModel* ModelByFilePrefix(const QString& filePrefix) const;
  bool IsLoaded() const { return !models.isEmpty(); }

  QString accessoryKey;
  // The accessory's product word, shown where a report names its point.
  QString accessoryWord;
  QVector<QelProductModel> models;
  QStringList knownModels;
  QVector<QelProductGridGroup> gridGroups;
  QVector<QelProductFacingRow> facingVariants;
  // Variants whose directivity is their base model's file (the definition's
  // "sharedDirectivity" section): base and the variant names, compared whole.
  QVector<QelProductFacingRow> sharedDirectivity;
  // The file prefix of the directivity file a variant shares, or empty.
  QString SharedDirectivityPrefix(const QString& model) const;
  QVector<QStringList> rearwardMirror;
  // Array-kind lists by key: flown, flownDevelopment, gradient, gradientDevelopment, pointSource, nPointSource,
  // groundStack, groundStackDevelopmentOnly, groundStackNeverOffered, column, individual.
  QVector<QPair<QString, QStringList>> modelLists;
  QStringList individualExclusionNames;
  QStringList individualExclusionFileNames;
  QStringList defaultModels;  // file prefixes a first installation preselects
  // Further file prefixes whose directivity a default install writes: the
  // models the insert pages start with that are no default model.
  QStringList pageDefaultDirectivity;
  QString catalogRiggingName;
  QString catalogUpdated;
  QVector<QelProductCatalogFamily> catalogFamilies;
  QStringList catalogRiggingParts;

  QStringList List(const QString& key) const;

  // Processor vocabulary (the definition's "processorVocabulary" section): the
  // family names that the processor window offers for Varsk steering rows and
  // array-correction rows, and the family of the three mid-shaping types. The
  // default processor configurations take the first entries. Entries name
  // models of the definition; "A/B" names a pair of models.
  QStringList processorSteeringProductTypes;
  QStringList processorZephanArrayCorrectionTypes;
  QStringList processorOrbelArrayCorrectionFamilies;
  QString processorMidShapingFamily;
  // The element height (metres) of each steering product type, the same names
  // in the same order; every height lies in [kSteeringHeightMin, kSteeringHeightMax].
  QVector<QPair<QString, float>> processorSteeringElementHeights;
  static constexpr float kSteeringHeightMin = 0.21824f;
  static constexpr float kSteeringHeightMax = 0.52546f;

  QStringList ProcessorSteeringProductTypes() const;
  // The steering width table: each steering product type with its element height.
  QVector<QPair<QString, float>> ProcessorSteeringElementHeights() const;
  QStringList ProcessorZephanArrayCorrectionTypes() const;
  // The Orbel families followed by the three mid-shaping types.
  QStringList ProcessorOrbelArrayCorrectionTypes() const;
  // The mid-shaping family's name, a blank and "(2-5)", "(4-9)" or "(8-12)";
  // empty when the definition names no family.
  QStringList ProcessorMidShapingTypes() const;
  // Exact, case-sensitive.
  bool IsProcessorMidShapingType(const QString& type) const;
  // The Zephan pair types whose outputs that drive one model's analog input
  // need a fixed pure delay, in order (the first 6.1 ms, the second 8.05 ms),
  // each with that model.
  QVector<QPair<QString, QString>> processorPureDelayCombinations;
  // The model of a pure-delay pair type and its position (0 or 1) in *index;
  // empty (and -1) for any other text.
  QString ProcessorPureDelayModel(const QString& type, int* index = nullptr) const;
  // The delay-integration presets of the Zephan family, one per
  // zephanArrayCorrectionTypes entry in that order, 14 bands each.
  struct AllPassPresetBand {
    bool bypassed = true;
    float frequency = 100.0f;
    float q = 1.0f;
  };
  static constexpr int kDelayIntegrationPresetBands = 14;
  QVector<QVector<AllPassPresetBand>> processorDelayIntegrationPresets;
  // The preset of a Zephan array-correction type; any other text takes preset 0
  // (-1 in *index then). Empty without presets.
  QVector<AllPassPresetBand> DelayIntegrationPreset(const QString& type, int* index = nullptr) const;
  // The array-correction shaping rows of the Orbel family: 25 sizes per entry
  // of ProcessorOrbelArrayCorrectionTypes, each (g0, f0, g1, f1, g2, f2, g3).
  static constexpr int kArrayCorrectionSizes = 25;
  static constexpr int kArrayCorrectionRowValues = 7;
  QVector<QVector<float>> processorArrayCorrectionShaping;
  // Row 25 x type index + size; a size outside 0 to 24 is clamped, a type
  // outside the list takes row 0. Empty without a table.
  QVector<float> ArrayCorrectionShapingRow(const QString& type, int size) const;

  // Delay-integration types (QelProductDefinitionDelayIntegration.cpp), full-range
  // rows first; null when no row has that text.
  QVector<QelProductDelayIntegrationRow> delayIntegrationRows;
  const QelProductDelayIntegrationRow* DelayIntegrationRow(const QString& text) const;
  // The networked processors' codes of the delay-integration presets (the
  // definition's "delayIntegrationCodes" section), in row order: the preset
  // name (a type's text, a blank and its preset) and its code. Every type and
  // preset the pop-up offers has a row; "All Pass" (0) and "OFF" (1) have none.
  QVector<QPair<QString, int>> delayIntegrationCodes;
  // The presets' all-pass bands (QelProductDefinitionDelayPresets.cpp): the
  // band rows (14 bands of frequency in Hz and Q; frequency 0 is an unused
  // band), the rules tried in order, the filter groups F1 to F3 and the delays
  // in milliseconds that some presets bring. All empty without those tables.
  struct DelayIntegrationBand {
    float frequency = 0.0f;
    float q = 0.0f;
  };
  static constexpr int kDelayIntegrationBands = 14;
  QVector<QVector<DelayIntegrationBand>> delayIntegrationBandRows;
  QVector<QelProductDelayIntegrationRule> delayIntegrationRules;
  QStringList delayIntegrationFilterGroupF1;
  QStringList delayIntegrationFilterGroupF2;
  QStringList delayIntegrationFilterGroupF3;
  // Presets whose filter suggestion keeps the output's low-pass, or both
  // filters (F2 keeps the high-pass).
  QStringList delayIntegrationKeepLowPass;
  QStringList delayIntegrationKeepBoth;
  QVector<QPair<QString, float>> delayIntegrationPresetDelays;
  // The rule matching a preset name exactly; null for any other text.
  const QelProductDelayIntegrationRule* DelayIntegrationRule(const QString& preset) const;
  // The preset's delay in milliseconds; false when it has none.
  bool DelayIntegrationPresetDelay(const QString& preset, float* milliseconds) const;

  QelProductFosFrames factorOfSafetyFrames;
  // SHA-256 (hex) of the definition's bytes: installations record it to know
  // which definition their generated files come from.
  QByteArray sourceHash;

  // Role table (QelProductDefinitionRoles.cpp). Code and tests ask roles, never
  // product names; adding a role is adding its set and its rows.
  QVector<QelProductRoleSet> roleSets;
  QVector<QelProductRoleRow> roles;
  QStringList ModelsWithRole(const QString& role) const;  // in row order
  bool HasRole(const QString& model, const QString& role) const;
  const QelProductRoleRow* RoleRow(const QString& role, const QString& model) const;
  const QelProductRoleSet* RoleSet(const QString& role) const;
  // The model's value under key in its row of the role, else the role's fallback.
  QJsonValue RoleValue(const QString& role, const QString& model, const QString& key) const;
  // Roles whose rows list, under "upper", the models that may follow the row's
  // model (stack pairs): every (model, upper) pair in row order, and one test.
  QVector<QPair<QString, QString>> RolePairs(const QString& role) const;
  bool HasRolePair(const QString& role, const QString& lower, const QString& upper) const;
  // Total splay an array starting with the model may reach, in degrees.
  double PointSourceSplayCapDeg(const QString& model) const;
  // A model only the development workspace loads from a project or a device
  // configuration (exact name).
  bool IsDevelopmentOnly(const QString& model) const;
  // A steerable column model: its single system is a column array (exact name).
  bool IsColumnArrayModel(const QString& model) const;
  // Gradient arrays: models in list order (the development-only one only when
  // asked), the rigging frame, the quantities offered and the steering delay.
  QStringList GradientModels(bool withDevelopmentOnly) const;
  QString GradientFrame(const QString& model) const;
  // The frame of the row whose older designation, degree signs written
  // " deg", is product (an older project's subwoofer text after that
  // replacement); empty when no row has it: older projects get no default frame.
  QString GradientFrameOfOlderDesignation(const QString& product) const;
  QVector<int> GradientQuantities(const QString& model) const;
  double GradientSteeringDelayMs(const QString& model, int quantity) const;
  // The model of the row marked default (the page's start model).
  QString GradientDefaultModel() const;
  // The front-facing variant of the model's subwoofer: the front value of the
  // conversion row of the model's frame; empty when the frame has none.
  QString GradientFrontFacingModel(const QString& model) const;

  // Rigging members (QelProductDefinitionRigging.cpp): a rigging row may name
  // its member group and its place in it; tests and tools find rows by that,
  // never by product name. Empty when no row holds the place.
  QString RigMember(const QString& group, int place) const;
  QStringList RigMemberGroup(const QString& group) const;  // in place order

private:
  QString Check() const;
  void ReadProcessorVocabulary(const QJsonObject& root);
  QString CheckProcessorVocabulary() const;
  QString CheckSteeringElementHeights() const;
  QString CheckProcessorFilterTables() const;
  QString ReadFactorOfSafetyFrames(const QJsonObject& root);
  QString ReadDelayIntegration(const QJsonObject& root);
  QString ReadDelayIntegrationCodes(const QJsonObject& root);
  QString ReadDelayIntegrationPresets(const QJsonObject& root);
  QString CheckRoles() const;
  QString CheckRigging(const QelProductModel& model) const;
  QString CheckRigRows() const;
  QString CheckVariantLists() const;
  bool ReadRoles(const QJsonObject& root, QString* problem);

  bool steeringHeightsMalformed = false;  // a height row that is not [name, number]
  bool pureDelayCombinationsMalformed = false;  // a pure-delay row that is not [type, model]
  QString processorFilterTablesProblem;  // what the reader found malformed
};

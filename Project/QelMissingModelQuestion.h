// The question a project-part reader asks when a file names a loudspeaker
// model that is not installed: which installed model stands in for it. The
// reader asks it through this interface and never the dialog that shows it:
// the default-loudspeaker dialog (Panels/QelDefaultLSInsert) implements it
// and gives its maker here when its library is loaded. A reader makes one
// question when it first needs it and owns it. GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QelMissingModelQuestion
{
public:
    // The answers of AskStandIn (the values of QDialog's results).
    static constexpr int DECLINED = 0;
    static constexpr int TAKEN = 1;

    virtual ~QelMissingModelQuestion() = default;

    // The entries the user chooses among, the one that chooses no model
    // included: fewer than two leave nothing to choose.
    virtual int ModelCount() const = 0;
    // Asks which installed model stands in for the missing one: TAKEN when
    // the user took a model, which GetChosenModelName then names, DECLINED
    // otherwise.
    virtual int AskStandIn(const QString &missingModel) = 0;
    // The model the last question took; empty after it was declined.
    virtual QString GetChosenModelName() const = 0;

    // A new question; null where no window that asks it is linked in.
    static std::unique_ptr<QelMissingModelQuestion> Make();

    // Installs the maker of Make; gives back the one it replaces, so that a
    // test can put it back.
    using Maker = std::function<std::unique_ptr<QelMissingModelQuestion>()>;
    static Maker SetMaker(const Maker &maker);
};

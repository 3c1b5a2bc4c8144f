// Filing a gradient array in the project's name-keyed map of gradient
// arrays, for the insert page and whoever else creates gradient records.
#pragma once

class QelProject;
class QelSystemLoudSpeakerArray;

// Files the record under its anchor's name; an entry of that name now names
// this record, and the record it named before is neither deleted nor kept
// elsewhere. Null project, null record or a record without anchor: nothing.
void AddGradientArrayToMap(QelProject *project, QelSystemLoudSpeakerArray *array);

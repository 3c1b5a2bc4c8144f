// The columns of the point-source panel's cabinet table, for the sources of
// the panel that build and read its rows.
#pragma once

enum QelPointSourceTableColumn {
    kPsTableId,
    kPsTableModel,
    kPsTableSplay,
    kPsTableCentre,
    kPsTableProcessor,
    kPsTableOutput
};

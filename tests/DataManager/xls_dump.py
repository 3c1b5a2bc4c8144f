#!/usr/bin/python3
# Prints what xlrd reads of an .xls workbook, with its formatting, as one JSON
# object: the sheets (name, cells that are not empty padding, merged ranges),
# the cell formats and the fonts. Used by the workbook tests to check our
# files against an independent reader.
import json
import sys

import xlrd


def main(path):
    # Rows are not padded to the widest (ragged_rows): a sheet with one cell at
    # its far corner would otherwise hold millions of empty ones, which are
    # left out of the dump anyway.
    book = xlrd.open_workbook(path, formatting_info=True, on_demand=False, ragged_rows=True)
    sheets = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            types = sheet.row_types(r)
            if not any(types):
                continue
            values = sheet.row_values(r)
            for c, kind in enumerate(types):
                if kind == xlrd.XL_CELL_EMPTY:
                    continue
                cells.append([r, c, kind, values[c], sheet.cell_xf_index(r, c)])
        sheets.append({"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols,
                       "cells": cells, "merges": [list(m) for m in sheet.merged_cells]})
    xfs = [{"font": xf.font_index, "hor": xf.alignment.hor_align, "vert": xf.alignment.vert_align,
            "wrap": xf.alignment.text_wrapped, "format": xf.format_key} for xf in book.xf_list]
    fonts = [{"name": f.name, "height": f.height, "weight": f.weight, "colour": f.colour_index}
             for f in book.font_list]
    sys.stdout.write(json.dumps({"sheets": sheets, "xfs": xfs, "fonts": fonts}))


if __name__ == "__main__":
    main(sys.argv[1])

# Prints an .xls file read by xlrd as JSON: one list of rows per sheet, each cell
# [type, value] (type 1 text, 2 number, 3 date as "yyyy-mm-dd hh:mm:ss"), and the
# column widths in 1/256 of a digit.
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = []
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_DATE:
                t = xlrd.xldate_as_tuple(cell.value, book.datemode)
                row.append([3, "%04d-%02d-%02d %02d:%02d:%02d" % t])
            else:
                row.append([cell.ctype, cell.value])
        rows.append(row)
    widths = {str(c): info.width for c, info in sheet.colinfo_map.items()}
    out.append({"name": sheet.name, "rows": rows, "widths": widths})
json.dump(out, sys.stdout)

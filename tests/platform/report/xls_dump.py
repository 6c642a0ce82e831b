# Prints an .xls file read by xlrd as JSON: one list of rows per sheet, each cell
# [type, value] (type 1 text, 2 number, 3 date as "yyyy-mm-dd hh:mm:ss").
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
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
    out.append({"name": sheet.name, "rows": rows})
json.dump(out, sys.stdout)

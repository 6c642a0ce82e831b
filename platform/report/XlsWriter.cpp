/*
 * Builds a BIFF8 workbook in memory and returns it as the bytes of a compound file. The setters
 * check the position and keep cells in m_sheets, with a cell's look held as an index into
 * m_styles. Save turns that state into one stream: first the workbook-wide records (fonts,
 * formats, sheet list, shared strings), then a block of records for each sheet. Cells refer to
 * strings and styles by number, so those tables are numbered before any sheet is written.
 * Container::wrap then pads the stream to whole sectors and adds the directory and allocation
 * tables around it.
 */
#include "XlsWriter.h"

#include <QHash>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace report {

namespace {

constexpr int MaxRecordData = 8224; // BIFF8 limit; longer data goes on in CONTINUE records

// An append-only buffer that writes integers and doubles in little-endian order whatever the
// machine's own order is, as both BIFF and the compound file require.
class Bytes
{
public:
    QByteArray data;

    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    }
    void f64(double v)
    {
        quint64 bits;
        // The bits are copied into an integer because the byte-order helper is applied to integers
        // here; a numeric cast would change the value instead of keeping its pattern.
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        data.append(b, 8);
    }
    // Writes bare UTF-16 units with no length and no terminator. A character outside the basic
    // plane counts as two units, the same way QString::size() counts it, so callers can use size()
    // in their length fields.
    void utf16(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
    }
    void zeros(int n) { data.append(n, '\0'); }
};

// A record is a 2-byte id, a 2-byte length and the data. Nothing is split here, so the caller
// keeps the data within MaxRecordData; the shared strings are cut to fit before they arrive.
void record(QByteArray &out, quint16 id, const QByteArray &data)
{
    Bytes head;
    head.u16(id);
    head.u16(quint16(data.size()));
    out += head.data;
    out += data;
}

void record(QByteArray &out, quint16 id, const Bytes &data)
{
    record(out, id, data.data);
}

void recordU16(QByteArray &out, quint16 id, quint16 value)
{
    Bytes b;
    b.u16(value);
    record(out, id, b);
}

// Opens a block of records. Save passes 0x0005 for the workbook-wide block and 0x0010 for a
// worksheet, and closes each block with an empty 0x000A record.
Bytes bof(quint16 type)
{
    Bytes b;
    b.u16(0x0600); // BIFF8
    b.u16(type);
    b.u16(0x0DBB); // build
    b.u16(0x07CC); // year
    b.u32(0x00000041);
    b.u32(0x00000006);
    return b;
}

// Tells whether a string can be stored with one byte for a character. A single character above
// 0xFF makes the whole string wide.
bool isLatin1(const QString &s)
{
    for (QChar c : s) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// A number picture for Excel: letters outside quotes become quoted literal text.
QString excelNumberFormat(const QString &picture)
{
    QString out;
    bool inQuote = false;
    QString run;
    // Letters are gathered in run and written as one quoted piece, so "#,##0.00 Php" becomes
    // #,##0.00 "Php". E and e are not gathered, because in 0.00E+00 they are the exponent mark.
    // Text already in quotes passes through unchanged.
    auto flush = [&] {
        if (!run.isEmpty()) {
            out += QLatin1Char('"') + run + QLatin1Char('"');
            run.clear();
        }
    };
    for (QChar c : picture) {
        if (c == QLatin1Char('"')) {
            flush();
            inQuote = !inQuote;
            out += c;
        } else if (!inQuote && c.isLetter() && c != QLatin1Char('E') && c != QLatin1Char('e')) {
            run += c;
        } else {
            flush();
            out += c;
        }
    }
    flush();
    return out;
}

// Lays the file out in 512-byte sectors after a 512-byte header: the stream, one directory sector,
// the FAT sectors, then any DIFAT sectors. Sector numbers count from the end of the header, so the
// stream starts at sector 0.
struct Container
{
    // These marks sit at the very top of the 32-bit range, where they cannot be mistaken for the
    // number of a sector.
    static constexpr quint32 Free = 0xFFFFFFFF;
    static constexpr quint32 EndOfChain = 0xFFFFFFFE;
    static constexpr quint32 FatSector = 0xFFFFFFFD;
    static constexpr quint32 DifatSector = 0xFFFFFFFC;

    // Writes exactly 128 bytes. The name field is 64 bytes with its terminator, so a name may have
    // at most 31 UTF-16 units; a longer one would shift the fields after it.
    static void dirEntry(Bytes &b, const QString &name, quint8 type, quint32 child, quint32 start,
                         quint32 size)
    {
        const int before = int(b.data.size());
        b.utf16(name);
        b.zeros(64 - (int(b.data.size()) - before));
        // The length is in bytes and counts the terminator: "Workbook" gives (8 + 1) * 2 = 18. An
        // unused entry gives 0.
        b.u16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        b.u8(type);
        b.u8(type ? 1 : 0); // black
        b.u32(Free); // left sibling
        b.u32(Free); // right sibling
        b.u32(child);
        b.zeros(16 + 4 + 8 + 8); // class, state, times
        b.u32(start);
        b.u32(size);
        b.u32(0);
    }

    // The compound file holding one stream named "Workbook".
    static QByteArray wrap(QByteArray stream)
    {
        // Streams under 4096 bytes would go to the mini stream; padding keeps one layout.
        if (stream.size() < 4096)
            stream.append(4096 - stream.size(), '\0');
        // Rounds up to whole sectors and pads the rest: 5000 bytes need 10 sectors, so 120 zero
        // bytes are added.
        const quint32 n = quint32((stream.size() + 511) / 512);
        stream.append(int(n * 512 - stream.size()), '\0');
        // k FAT sectors and d DIFAT sectors take up sectors that themselves need FAT entries, so
        // the counts are repeated until they agree. With n = 127 the first round has 129 sectors
        // and asks for 2 FAT sectors; the second has 130, still asks for 2, and stops. The header
        // has room for 109 FAT locations, and each DIFAT sector adds 127.
        quint32 k = 1, d = 0;
        for (;;) {
            const quint32 total = n + 1 + k + d;
            const quint32 needK = (total + 127) / 128;
            const quint32 needD = needK > 109 ? (needK - 109 + 126) / 127 : 0;
            if (needK == k && needD == d)
                break;
            k = needK;
            d = needD;
        }
        // These numbers must match the order in which the parts are joined at the end of this
        // method.
        const quint32 dirSector = n;
        const quint32 firstFat = n + 1;
        const quint32 firstDifat = n + 1 + k;

        Bytes header;
        header.data.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        header.zeros(16);
        header.u16(0x003E);
        header.u16(0x0003);
        header.u16(0xFFFE);
        // The sector size as a power of two: 2 to the 9th is 512, the size used in all the
        // arithmetic here.
        header.u16(0x0009);
        header.u16(0x0006);
        header.zeros(6);
        header.u32(0); // directory sectors (version 3)
        header.u32(k);
        header.u32(dirSector);
        header.u32(0);
        // The mini stream limit. The padding above keeps the stream from falling below it, so no
        // mini stream tables are needed.
        header.u32(4096);
        header.u32(EndOfChain);
        header.u32(0);
        header.u32(d ? firstDifat : EndOfChain);
        header.u32(d);
        // The 76 bytes written so far and 109 entries of 4 bytes make the header exactly 512
        // bytes, so unused places must be filled too.
        for (quint32 i = 0; i < 109; ++i)
            header.u32(i < k ? firstFat + i : Free);

        Bytes dir;
        // The root is entry 0 and its child is entry 1, the stream. Four entries of 128 bytes fill
        // the directory's one sector, hence the two empty ones. The recorded stream size includes
        // the padding.
        dirEntry(dir, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
        dirEntry(dir, QStringLiteral("Workbook"), 2, Free, 0, quint32(stream.size()));
        dirEntry(dir, QString(), 0, Free, 0, 0);
        dirEntry(dir, QString(), 0, Free, 0, 0);

        // Each entry names the sector that follows it in its chain. With n = 8 and one FAT sector,
        // entries 0 to 6 hold 1 to 7, entry 7 and the directory's entry 8 end their chains, entry
        // 9 marks the FAT itself, and the rest of the 128 are free.
        Bytes fat;
        for (quint32 i = 0; i < k * 128; ++i) {
            quint32 v = Free;
            if (i < n)
                v = (i + 1 < n) ? i + 1 : EndOfChain;
            else if (i == dirSector)
                v = EndOfChain;
            else if (i >= firstFat && i < firstFat + k)
                v = FatSector;
            else if (i >= firstDifat && i < firstDifat + d)
                v = DifatSector;
            fat.u32(v);
        }

        // Carries on with FAT sector 109, the first one the header has no room for. Each sector
        // holds 127 locations and, as its last entry, the number of the next DIFAT sector. With d
        // = 0 nothing is written.
        Bytes difat;
        quint32 next = 109;
        for (quint32 s = 0; s < d; ++s) {
            for (int j = 0; j < 127; ++j, ++next)
                difat.u32(next < k ? firstFat + next : Free);
            difat.u32(s + 1 < d ? firstDifat + s + 1 : EndOfChain);
        }

        QByteArray out = header.data;
        out += stream;
        out += dir.data;
        out += fat.data;
        out += difat.data;
        return out;
    }
};

} // namespace

int XlsWriter::AddSheet(const QString &name)
{
    Sheet s;
    QString n = name;
    // Excel does not accept these characters in a sheet name, so "A/R: May" is kept as "A_R_ May".
    // The replacement is one for one and leaves the length alone.
    for (QChar bad : QStringLiteral(":\\/?*[]"))
        n.replace(bad, QLatin1Char('_'));
    s.name = n.left(31);
    if (s.name.isEmpty())
        s.name = QStringLiteral("Sheet%1").arg(m_sheets.size() + 1);
    // The number handed out is the place in m_sheets. Sheets are only ever appended, so it stays
    // valid for the life of the writer.
    m_sheets.append(s);
    return int(m_sheets.size()) - 1;
}

// Finds the style or appends it, so equal looks share one number. Number 0 is the plain style that
// m_styles starts with. Save writes the styles in this order as cell formats 15 and up, so entries
// must not be moved or removed.
int XlsWriter::style(const QString &format, bool bold)
{
    const Style s {format, bold};
    const int i = int(m_styles.indexOf(s));
    if (i >= 0)
        return i;
    m_styles.append(s);
    return int(m_styles.size()) - 1;
}

// A position outside the sheet is ignored without a sign to the caller. The column limit also
// protects the key, which keeps the column in its low 8 bits: row 2, column 3 is 2 * 256 + 3 =
// 515. A second value for the same cell replaces the first.
void XlsWriter::put(int sheet, int row, int column, Cell cell)
{
    if (sheet < 0 || sheet >= m_sheets.size() || row < 0 || row >= MaxRows || column < 0
        || column >= MaxColumns)
        return;
    m_sheets[sheet].cells.insert(quint32(row) << 8 | quint32(column), std::move(cell));
}

void XlsWriter::SetText(int sheet, int row, int column, const QString &text, bool bold)
{
    Cell c;
    c.kind = Cell::Text;
    // A cell holds at most 32767 characters.
    c.text = text.left(32767);
    c.style = style(QString(), bold);
    put(sheet, row, column, std::move(c));
}

void XlsWriter::SetNumber(int sheet, int row, int column, double value, const QString &format,
                          bool bold)
{
    Cell c;
    c.kind = Cell::Number;
    // A cell cannot hold NaN or infinity, so they are stored as 0.
    c.number = std::isfinite(value) ? value : 0.0;
    c.style = style(format.isEmpty() ? QString() : excelNumberFormat(format), bold);
    put(sheet, row, column, std::move(c));
}

void XlsWriter::SetDate(int sheet, int row, int column, const QDateTime &value,
                        const QString &format)
{
    // An invalid date writes nothing, and a value set there earlier stays.
    if (!value.isValid())
        return;
    QString f = format;
    if (f.isEmpty())
        f = value.time() == QTime(0, 0) ? QStringLiteral("mm/dd/yyyy")
                                        : QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    Cell c;
    // Excel has no date type in a cell: a date is a day number whose format shows it as a date.
    c.kind = Cell::Number;
    c.number = SerialDate(value);
    // The format goes in as given, not through excelNumberFormat, which would quote the d, m and y
    // as plain text.
    c.style = style(f, false);
    put(sheet, row, column, std::move(c));
}

void XlsWriter::SetColumnWidth(int sheet, int column, double characters)
{
    if (sheet < 0 || sheet >= m_sheets.size() || column < 0 || column >= MaxColumns)
        return;
    // The upper bound matters in Save, where the width is stored in 256ths of a character: 255 *
    // 256 = 65280 still fits 16 bits.
    m_sheets[sheet].widths.insert(column, qBound(1.0, characters, 255.0));
}

double XlsWriter::SerialDate(const QDateTime &value)
{
    // Excel's 1900 system counts a 29 February 1900 that did not exist. Starting from 30 December
    // 1899 allows for it, so the numbers agree from 1 March 1900 on: that day is 61, and noon on
    // it is 61.5.
    static const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(value.date()));
    return days + double(value.time().msecsSinceStartOfDay()) / 86400000.0;
}

QString XlsWriter::ExcelDateFormat(const QString &qtFormat)
{
    QString out;
    bool inQuote = false;
    for (int i = 0; i < qtFormat.size(); ++i) {
        const QChar c = qtFormat.at(i);
        // Qt quotes literal text with apostrophes and Excel with double quotes, so each mark is
        // swapped and the text between them is copied untouched.
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            out += QLatin1Char('"');
            continue;
        }
        if (inQuote) {
            out += c;
            continue;
        }
        // Tested before the single letters, so both letters of AP or ap are used up together. An A
        // without a P after it is copied as it is.
        if ((c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < qtFormat.size()
            && (qtFormat.at(i + 1) == QLatin1Char('P') || qtFormat.at(i + 1) == QLatin1Char('p'))) {
            out += QStringLiteral("AM/PM");
            ++i;
            continue;
        }
        // Excel has one letter for months and minutes and tells them apart by the neighbouring
        // hours or seconds. Hours also have one letter, on a 24-hour clock unless AM/PM is
        // present. Each z becomes a 0, so "ss.zzz" turns into "ss.000".
        if (c == QLatin1Char('M'))
            out += QLatin1Char('m');
        else if (c == QLatin1Char('H'))
            out += QLatin1Char('h');
        else if (c == QLatin1Char('z'))
            out += QLatin1Char('0');
        else
            out += c;
    }
    return out;
}

QByteArray XlsWriter::Save() const
{
    // A copy, so that a workbook without sheets can be given one, which Excel needs, while the
    // writer itself stays unchanged.
    QList<Sheet> sheets = m_sheets;
    if (sheets.isEmpty()) {
        Sheet s;
        s.name = QStringLiteral("Sheet1");
        sheets.append(s);
    }

    // Shared strings, in first-use order.
    QStringList strings;
    // Gives each distinct text its place in strings. totalStrings counts the text cells instead:
    // "Cash", "Cash" and "Card" give a total of 3 but 2 strings, and the shared string table
    // states both numbers.
    QHash<QString, quint32> stringIndex;
    quint32 totalStrings = 0;
    for (const Sheet &s : sheets) {
        for (const Cell &c : s.cells) {
            if (c.kind != Cell::Text)
                continue;
            ++totalStrings;
            if (!stringIndex.contains(c.text)) {
                stringIndex.insert(c.text, quint32(strings.size()));
                strings.append(c.text);
            }
        }
    }

    // Number formats from 164 on.
    QStringList formats;
    for (const Style &st : m_styles) {
        if (!st.format.isEmpty() && !formats.contains(st.format))
            formats.append(st.format);
    }

    // The workbook-wide block. It will be the start of the final stream, so a position measured in
    // g is already a position in the stream.
    QByteArray g;
    record(g, 0x0809, bof(0x0005));
    recordU16(g, 0x00E1, 0x04B0); // INTERFACEHDR
    recordU16(g, 0x00C1, 0); // MMS
    record(g, 0x00E2, QByteArray());
    {
        Bytes w; // WRITEACCESS: a user name padded to 112 bytes
        const QString user = QStringLiteral("Cashier");
        w.u16(quint16(user.size()));
        w.u8(0);
        w.data.append(user.toLatin1());
        // The 2-byte length, the flag and 7 letters make 10 bytes, so 102 blanks follow.
        w.data.append(112 - w.data.size(), ' ');
        record(g, 0x005C, w);
    }
    recordU16(g, 0x0042, 0x04B0); // CODEPAGE: UTF-16
    recordU16(g, 0x0161, 0); // DSF
    {
        Bytes t;
        for (int i = 0; i < sheets.size(); ++i)
            t.u16(quint16(i + 1));
        record(g, 0x013D, t); // TABID
    }
    recordU16(g, 0x009C, 0x000E); // FNGROUPCOUNT
    recordU16(g, 0x0019, 0); // WINDOWPROTECT
    recordU16(g, 0x0012, 0); // PROTECT
    recordU16(g, 0x0013, 0); // PASSWORD
    recordU16(g, 0x01AF, 0); // PROT4REV
    recordU16(g, 0x01BC, 0); // PROT4REVPASS
    recordU16(g, 0x0040, 0); // BACKUP
    recordU16(g, 0x008D, 0); // HIDEOBJ
    {
        Bytes w; // WINDOW1
        w.u16(0x0168);
        w.u16(0x001E);
        w.u16(0x3A5C);
        w.u16(0x23BE);
        w.u16(0x0038);
        w.u16(0);
        w.u16(0);
        w.u16(1);
        w.u16(0x0258);
        record(g, 0x003D, w);
    }
    recordU16(g, 0x0022, 0); // DATEMODE: 1900
    recordU16(g, 0x000E, 1); // PRECISION
    recordU16(g, 0x01B7, 0); // REFRESHALL
    recordU16(g, 0x00DA, 0); // BOOKBOOL
    // Fonts are numbered by the order of their records, so the calls below decide which number
    // means bold.
    auto font = [&](bool bold) {
        Bytes f;
        f.u16(200); // 10 points
        f.u16(0);
        f.u16(0x7FFF);
        f.u16(bold ? 700 : 400);
        f.u16(0);
        f.u8(0);
        f.u8(0);
        f.u8(0);
        f.u8(0);
        const QString name = QStringLiteral("Arial");
        f.u8(quint8(name.size()));
        f.u8(0);
        f.data.append(name.toLatin1());
        record(g, 0x0031, f);
    };
    // Fonts 0 to 3, then 5 (Excel has no font 4): bold.
    for (int i = 0; i < 4; ++i)
        font(false);
    font(true);
    for (int i = 0; i < formats.size(); ++i) {
        Bytes f;
        // The number must agree with the one worked out for the cell formats below: both are 164
        // plus the place in formats.
        f.u16(quint16(164 + i));
        f.u16(quint16(formats.at(i).size()));
        f.u8(1);
        f.utf16(formats.at(i));
        record(g, 0x041E, f);
    }
    auto xf = [&](quint16 fontIndex, quint16 formatIndex, bool styleXf, quint8 used) {
        Bytes x;
        x.u16(fontIndex);
        x.u16(formatIndex);
        // 0xFFF5 marks a style format, which has no parent; 0x0001 is a cell format whose parent
        // is format 0.
        x.u16(styleXf ? 0xFFF5 : 0x0001);
        x.u8(0x20); // general, bottom
        x.u8(0);
        x.u8(0);
        x.u8(used);
        x.u32(0);
        x.u32(0);
        x.u16(0x20C0);
        record(g, 0x00E0, x);
    };
    // These take numbers 0 to 14. The 15 added to a cell's style, and the 15 in the column
    // records, depend on this count.
    for (int i = 0; i < 15; ++i)
        xf(0, 0, true, 0);
    // Cell formats: 15 + the style's number.
    for (const Style &st : m_styles) {
        // Plain and bold styles with the same picture share one number format. If the styles are
        // plain, bold, "0.00" and bold "0.00", the two last both use format 164 and become cell
        // formats 17 and 18.
        const quint16 fmt = st.format.isEmpty() ? 0 : quint16(164 + formats.indexOf(st.format));
        xf(st.bold ? 5 : 0, fmt, false, st == Style() ? 0 : 0xF8);
    }
    {
        Bytes s; // STYLE: Normal
        s.u16(0x8000);
        s.u8(0);
        s.u8(0xFF);
        record(g, 0x0293, s);
    }
    QList<int> sheetOffsetAt;
    for (const Sheet &s : sheets) {
        Bytes b;
        // The 4 skips the record's id and length, so this is the place of the sheet position that
        // is filled in once the sheet's start is known.
        sheetOffsetAt.append(int(g.size()) + 4);
        b.u32(0); // set below
        b.u8(0);
        b.u8(0);
        b.u8(quint8(s.name.size()));
        b.u8(1);
        b.utf16(s.name);
        record(g, 0x0085, b);
    }
    {
        Bytes c;
        c.u16(1);
        c.u16(1);
        record(g, 0x008C, c); // COUNTRY
    }

    // SST, going on in CONTINUE records; EXTSST points at every bucket's first string.
    const quint16 perBucket = quint16(qMax(8, int((strings.size() + 127) / 128)));
    // Where a bucket's first string begins: from the start of the stream, and from the start of
    // its own record with the 4-byte record header counted.
    struct Bucket
    {
        quint32 streamPos;
        quint16 offsetInRecord;
    };
    QList<Bucket> buckets;
    {
        QByteArray current;
        Bytes head;
        head.u32(totalStrings);
        head.u32(quint32(strings.size()));
        current = head.data;
        bool first = true;
        auto flush = [&] {
            record(g, first ? 0x00FC : 0x003C, current);
            first = false;
            current.clear();
        };
        for (int i = 0; i < strings.size(); ++i) {
            const QString &s = strings.at(i);
            const bool wide = !isLatin1(s);
            const int cs = wide ? 2 : 1;
            // A string's 3-byte header and its first character must stay in one record. At 8220
            // bytes a narrow string still starts here; at 8221 the record is closed first. The
            // bucket position is taken after this, so it names the record the string really begins
            // in.
            if (current.size() + 3 + cs > MaxRecordData)
                flush();
            if (i % perBucket == 0)
                buckets.append(
                        {quint32(g.size() + 4 + current.size()), quint16(4 + current.size())});
            Bytes h;
            h.u16(quint16(s.size()));
            h.u8(wide ? 1 : 0);
            current += h.data;
            int pos = 0;
            while (pos < s.size()) {
                // Rounding down keeps a two-byte character whole. A narrow text of 32767
                // characters that comes first in the table puts 8213 in the first record, then
                // 8223, 8223 and 8108 in three CONTINUE records, each of which gives one byte to
                // the repeated flags.
                int room = (MaxRecordData - int(current.size())) / cs;
                if (room <= 0) {
                    flush();
                    current.append(char(wide ? 1 : 0)); // a string that goes on repeats its flags
                    continue;
                }
                const int take = qMin(room, int(s.size()) - pos);
                const QString part = s.mid(pos, take);
                if (wide) {
                    Bytes w;
                    w.utf16(part);
                    current += w.data;
                } else {
                    current += part.toLatin1();
                }
                pos += take;
            }
        }
        // Writes what is left. Without any strings this is still a table, holding just its two
        // counts.
        flush();
    }
    {
        Bytes e;
        // Buckets hold at least 8 strings and grow so that there are at most 128 of them: 2000
        // strings go 16 to a bucket, in 125 buckets. At 8 bytes a bucket the record stays far
        // below its limit.
        e.u16(perBucket);
        for (const Bucket &b : buckets) {
            e.u32(b.streamPos);
            e.u16(b.offsetInRecord);
            e.u16(0);
        }
        record(g, 0x00FF, e);
    }
    record(g, 0x000A, QByteArray());

    QByteArray stream = g;
    for (int si = 0; si < sheets.size(); ++si) {
        const Sheet &s = sheets.at(si);
        // The sheet begins where the stream now ends, so this must run before the sheet is
        // appended.
        qToLittleEndian(quint32(stream.size()), stream.data() + sheetOffsetAt.at(si));
        QByteArray w;
        record(w, 0x0809, bof(0x0010));
        {
            Bytes d;
            d.u16(0);
            d.u16(0x00FF);
            record(w, 0x0225, d); // DEFAULTROWHEIGHT
        }
        recordU16(w, 0x0081, 0x04C1); // WSBOOL
        recordU16(w, 0x0055, 8); // DEFCOLWIDTH
        for (auto it = s.widths.constBegin(); it != s.widths.constEnd(); ++it) {
            Bytes c;
            c.u16(quint16(it.key()));
            c.u16(quint16(it.key()));
            // Widths are stored in 256ths of a character: 12.5 becomes 3200.
            c.u16(quint16(qRound(it.value() * 256)));
            c.u16(15);
            c.u16(0);
            c.u16(0);
            record(w, 0x007D, c);
        }
        // The first row and column are included and the last ones are one past the end: cells at
        // row 2, column 3 and row 5, column 1 give rows 2 to 6 and columns 1 to 4. Keys sort by
        // row first, so the rows come from the two end keys while the columns need a pass over the
        // cells. An empty sheet keeps all zeros.
        quint32 firstRow = 0, lastRow = 0;
        quint16 firstCol = 0, lastCol = 0;
        if (!s.cells.isEmpty()) {
            firstRow = s.cells.firstKey() >> 8;
            lastRow = (s.cells.lastKey() >> 8) + 1;
            firstCol = 0xFF;
            for (auto it = s.cells.constBegin(); it != s.cells.constEnd(); ++it) {
                const quint16 col = quint16(it.key() & 0xFF);
                firstCol = qMin(firstCol, col);
                lastCol = qMax(lastCol, quint16(col + 1));
            }
        }
        {
            Bytes d;
            d.u32(firstRow);
            d.u32(lastRow);
            d.u16(firstCol);
            d.u16(lastCol);
            d.u16(0);
            record(w, 0x0200, d); // DIMENSIONS
        }
        for (auto it = s.cells.constBegin(); it != s.cells.constEnd(); ++it) {
            const Cell &c = it.value();
            Bytes b;
            b.u16(quint16(it.key() >> 8));
            b.u16(quint16(it.key() & 0xFF));
            b.u16(quint16(15 + c.style));
            if (c.kind == Cell::Text) {
                // The text is found, because the table was built from these same sheets.
                b.u32(stringIndex.value(c.text));
                record(w, 0x00FD, b); // LABELSST
            } else {
                b.f64(c.number);
                record(w, 0x0203, b); // NUMBER
            }
        }
        {
            Bytes d;
            d.u16(si == 0 ? 0x06B6 : 0x02B6);
            d.u16(0);
            d.u16(0);
            d.u16(0x40);
            d.u16(0);
            d.u16(0);
            d.u16(0);
            d.u32(0);
            record(w, 0x023E, d); // WINDOW2
        }
        record(w, 0x000A, QByteArray());
        stream += w;
    }
    return Container::wrap(stream);
}

} // namespace report

// A ten-line receipt of typed lines, each with a discount and withholding tax, saved on the
// embedded database by each payment-entry screen (cash, sequenced numbers, manual booklet,
// temporary), and a TR Posting of the demo's temporary receipt, printed to a PDF as the
// cashier's printer would print it. Measured: the writing phase of the save, from the
// BEGIN of its transaction to the end of its commit, and the whole save as the cashier
// waits for it (the writing phase, the print buffer written after the commit, what the
// screen does around them; the receipt-information dialog is answered at once and the
// screens' receipts are not printed). Beside them, every native statement the writing
// phase ran on the save's connection, recorded once with SQLite's trace hook, run raw with
// the SQLite C API in one transaction on the same files with the same durability after
// each save, two ways: each expanded text parsed again (sqlite3_exec), and each statement
// prepared once with its values bound, the honest floor. Wall time is the goal; the
// thread's CPU time is shown beside it, steadier on a shared machine whose disk makes the
// commits' time vary. Goals: the writing phase within 1.2 times the prepared raw
// statements; the whole save under twice its writing phase.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "entry/frmTRPosting.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqliteBackend.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptStoreChecks.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QHash>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

SignedInFixture *g_fx = nullptr;
double g_lastWhole = 0; // the last save as the cashier waits, in seconds

// This thread's CPU time in seconds: what the process itself did, without the waits for
// the disk.
double CpuNow()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What the trace hook sees of the writing phase: the first transaction begun after the
// save starts, on whichever connection (TR Posting opens one of its own).
struct Phase
{
    bool Armed = false; // a save has started, its transaction not yet begun
    sqlite3 *Entry = nullptr; // the save's connection
    bool Active = false;
    Clock::time_point Begin, End;
    double CpuBegin = 0, CpuEnd = 0;
    QList<QByteArray> *Recorded = nullptr; // statements with their values, when recording
    QList<QByteArray> *Templates = nullptr; // the same as prepared, with their "?"
};
Phase g_phase;

bool StartsWith(const char *text, const char *prefix)
{
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The procedures' savepoints are the layer's own: the raw side has none.
bool LayersOwn(const char *sql)
{
    return StartsWith(sql, "SAVEPOINT cashier_procedure")
            || StartsWith(sql, "RELEASE cashier_procedure");
}

int Trace(unsigned type, void *connection, void *p, void *x)
{
    auto *stmt = static_cast<sqlite3_stmt *>(p);
    if (type == SQLITE_TRACE_STMT) {
        if (StartsWith(static_cast<const char *>(x), "--"))
            return 0; // a trigger's statement runs inside its own
        const char *sql = sqlite3_sql(stmt);
        if (g_phase.Armed && StartsWith(sql, "BEGIN")) {
            g_phase.Armed = false;
            g_phase.Entry = static_cast<sqlite3 *>(connection);
            g_phase.Active = true;
            g_phase.Begin = Clock::now();
            g_phase.CpuBegin = CpuNow();
        }
        if (g_phase.Active && connection == g_phase.Entry && g_phase.Recorded && !LayersOwn(sql)) {
            char *expanded = sqlite3_expanded_sql(stmt);
            g_phase.Recorded->append(QByteArray(expanded));
            g_phase.Templates->append(QByteArray(sql));
            sqlite3_free(expanded);
        }
    } else if (type == SQLITE_TRACE_PROFILE && g_phase.Active && connection == g_phase.Entry
               && StartsWith(sqlite3_sql(stmt), "COMMIT")) {
        g_phase.End = Clock::now();
        g_phase.CpuEnd = CpuNow();
        g_phase.Active = false;
    }
    return 0;
}

// Every connection opened from now on is traced.
int TraceNewConnection(sqlite3 *h, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, Trace, h);
    return SQLITE_OK;
}

void FillReceipt(PaymentEntry &screen)
{
    screen.IgnorePaymentCodeClick = true;
    screen.cboPaymentCode->setCurrentIndex(
            screen.cboPaymentCode->findText(QStringLiteral("CASH TRANS")));
    screen.IgnorePaymentCodeClick = false;
    screen.grdSlips->SetRows(11);
    for (int row = 1; row <= 10; ++row) {
        const std::pair<int, QString> line[]
                = {{slip::Reference, QStringLiteral("CS-%1").arg(row)},
                   {slip::Code, QStringLiteral("LB")},
                   {slip::Description, QStringLiteral("LABORATORY %1").arg(row)},
                   {slip::Net, QStringLiteral("85.00")},
                   {slip::Amount, QStringLiteral("100.00")},
                   {slip::DiscCode, QStringLiteral("SD")},
                   {slip::DiscAmount, QStringLiteral("10.00")},
                   {slip::AccountCode, QStringLiteral("4-01-200")},
                   {slip::ItemID, QStringLiteral("LB%1").arg(row, 3, 10, QLatin1Char('0'))},
                   {slip::DrCr, QStringLiteral("D")},
                   {slip::Group, QStringLiteral("D")},
                   {slip::SourceID, QStringLiteral("LB")},
                   {slip::MSS, QStringLiteral("SD-STAFF DISCOUNT")},
                   {slip::FeeTaxMark, QStringLiteral("N")},
                   {slip::FeeMark2, QStringLiteral("N")},
                   {slip::WTax, QStringLiteral("5.00")}};
        for (const auto &[column, text] : line)
            screen.SetLineText(row, column, text);
    }
    for (QLineEdit *field : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount,
                             screen.txtCashTendered})
        field->setText(QStringLiteral("850.00"));
    screen.txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN"));
    screen.txtIDNum->setText(QStringLiteral("CASH"));
}

// One kind of save the benchmark times.
struct SaveCase
{
    const char *Label;
    // Saves one; the number saved, empty when it did not save. Sets g_lastWhole.
    std::function<QString()> Save;
    // After the raw statements ran: what they wrote that the next save reads, put back.
    std::function<void()> AfterRaw = [] {};
};

// A save of a payment-entry screen: filled, numbered as the screen numbers, saved.
QString SaveOnScreen(PaymentEntry &screen, bool asksReceiptInformation)
{
    FillReceipt(screen);
    screen.ShowNextReceiptNumber();
    ui::testing::UiScript script;
    if (asksReceiptInformation)
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
            ui::testing::Press(d, QStringLiteral("cmdAccept"));
        });
    g_phase.Armed = true;
    const Clock::time_point start = Clock::now();
    const ReceiptSaveResult result = screen.SaveReceipt();
    g_lastWhole = std::chrono::duration<double>(Clock::now() - start).count();
    g_phase.Armed = false;
    if (result.Result != 0 || !script.Done()) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(result.Reason));
        return QString();
    }
    return result.Numbers.isEmpty() ? QString() : result.Numbers.last();
}

// The recorded statements of one save (expanded, and as prepared), and the number of the
// receipt they wrote.
QList<QByteArray> g_statements;
QList<QByteArray> g_templates;
QByteArray g_recordedNumber;

// A value bound to a statement, read back from its expanded text.
struct Bound
{
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    QByteArray text;
};

// The values of a statement: where its prepared text has a "?", the expanded text has the
// value as a literal (NULL, a number, a quoted text or x'..').
QList<Bound> ValuesOf(const QByteArray &prepared, const QByteArray &expanded)
{
    QList<Bound> out;
    qsizetype e = 0;
    char quote = 0;
    for (qsizetype t = 0; t < prepared.size(); ++t) {
        const char c = prepared[t];
        if (quote || c != '?') {
            if (quote && c == quote)
                quote = 0;
            else if (!quote && (c == '\'' || c == '"'))
                quote = c;
            ++e;
            continue;
        }
        Bound b;
        if (expanded.mid(e, 4) == "NULL") {
            e += 4;
        } else if (expanded[e] == '\''
                   || (expanded[e] == 'x' && e + 1 < expanded.size() && expanded[e + 1] == '\'')) {
            b.kind = expanded[e] == 'x' ? Bound::Blob : Bound::Text;
            e += b.kind == Bound::Blob ? 2 : 1;
            while (e < expanded.size()) {
                if (expanded[e] == '\'') {
                    if (e + 1 < expanded.size() && expanded[e + 1] == '\'') {
                        b.text += '\'';
                        e += 2;
                        continue;
                    }
                    ++e;
                    break;
                }
                b.text += expanded[e++];
            }
            if (b.kind == Bound::Blob)
                b.text = QByteArray::fromHex(b.text);
        } else {
            const qsizetype start = e;
            while (e < expanded.size() && (std::isdigit(uchar(expanded[e])) || expanded[e] == '-'
                                           || expanded[e] == '+' || expanded[e] == '.'
                                           || expanded[e] == 'e' || expanded[e] == 'E'))
                ++e;
            b.text = expanded.mid(start, e - start);
            b.kind = b.text.contains('.') || b.text.contains('e') || b.text.contains('E')
                    ? Bound::Real
                    : Bound::Integer;
        }
        out.append(b);
    }
    return out;
}

// The same files opened with the SQLite C API as the layer opens them, the recorded
// statements run on them with a receipt number of their own each time.
class RawReplay
{
public:
    explicit RawReplay(const QString &folder)
    {
        sqlite3_open(QStringLiteral("%1/EMBEDDED.db").arg(folder).toUtf8().constData(), &m_h);
        sqlite3_busy_timeout(m_h, 10000);
        db::RegisterEmbeddedFunctions(m_h);
        sqlite3_exec(m_h, "PRAGMA main.synchronous=FULL; PRAGMA cache_spill=OFF", nullptr, nullptr,
                     nullptr);
        for (const QString &name : db::SqliteBackend::DatabaseNames()) {
            const QByteArray attach
                    = QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3; PRAGMA "
                                     "%3.journal_mode=DELETE; PRAGMA %3.synchronous=FULL; "
                                     "PRAGMA %3.cache_size=-32768")
                              .arg(folder, name, name.toLower())
                              .toUtf8();
            sqlite3_exec(m_h, attach.constData(), nullptr, nullptr, nullptr);
        }
    }
    ~RawReplay()
    {
        for (sqlite3_stmt *stmt : std::as_const(m_prepared))
            sqlite3_finalize(stmt);
        sqlite3_close(m_h);
    }

    // Each statement prepared once, before any run; false when one does not prepare.
    bool Prepare()
    {
        for (qsizetype i = 0; i < g_templates.size(); ++i) {
            m_values.append(ValuesOf(g_templates[i], g_statements[i]));
            if (m_prepared.contains(g_templates[i]))
                continue;
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(m_h, g_templates[i].constData(), -1, &stmt, nullptr)
                != SQLITE_OK) {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(m_h), g_templates[i].constData());
                return false;
            }
            m_prepared.insert(g_templates[i], stmt);
        }
        return true;
    }

    // Seconds the prepared statements took with their values bound; negative when one
    // failed.
    double RunPrepared()
    {
        const QByteArray number
                = QStringLiteral("RW%1A").arg(++m_receipt, 6, 10, QLatin1Char('0')).toUtf8();
        const Clock::time_point start = Clock::now();
        for (qsizetype i = 0; i < g_templates.size(); ++i) {
            sqlite3_stmt *stmt = m_prepared.value(g_templates[i]);
            const QList<Bound> &values = m_values[i];
            for (qsizetype v = 0; v < values.size(); ++v) {
                const Bound &b = values[v];
                const int at = int(v) + 1;
                switch (b.kind) {
                case Bound::Null:
                    sqlite3_bind_null(stmt, at);
                    break;
                case Bound::Integer:
                    sqlite3_bind_int64(stmt, at, b.text.toLongLong());
                    break;
                case Bound::Real:
                    sqlite3_bind_double(stmt, at, b.text.toDouble());
                    break;
                case Bound::Text: {
                    const QByteArray text = b.text.contains(g_recordedNumber)
                            ? QByteArray(b.text).replace(g_recordedNumber, number)
                            : b.text;
                    sqlite3_bind_text(stmt, at, text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
                    break;
                }
                case Bound::Blob:
                    sqlite3_bind_blob(stmt, at, b.text.constData(), int(b.text.size()),
                                      SQLITE_TRANSIENT);
                    break;
                }
            }
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc != SQLITE_DONE) {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(m_h), g_templates[i].constData());
                sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
                return -1;
            }
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Seconds the statements took; negative when one failed.
    double Run()
    {
        const QByteArray number
                = QStringLiteral("RW%1A").arg(++m_receipt, 6, 10, QLatin1Char('0')).toUtf8();
        QList<QByteArray> statements = g_statements;
        for (QByteArray &s : statements)
            s.replace(g_recordedNumber, number);
        const Clock::time_point start = Clock::now();
        for (const QByteArray &s : statements) {
            char *error = nullptr;
            if (sqlite3_exec(m_h, s.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
                std::fprintf(stderr, "%s: %s\n", error, s.constData());
                sqlite3_free(error);
                sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
                return -1;
            }
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    sqlite3 *m_h = nullptr;
    static inline int m_receipt = 0; // numbered on over every kind of save
    QHash<QByteArray, sqlite3_stmt *> m_prepared;
    QList<QList<Bound>> m_values;
};

double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// What the runs of one kind of save measured, each in seconds.
struct Measured
{
    QList<double> Layer, LayerCpu, Whole, Raw, Prepared, PreparedCpu;
};

SaveCase *g_case = nullptr;
RawReplay *g_raw = nullptr;
Measured *g_measured = nullptr;

// Each run saves one receipt of the case, then runs its raw statements once, so both meet
// the same load of the disk; false when a save or a statement failed.
bool RunCase(int runs)
{
    for (int i = 0; i < runs; ++i) {
        if (g_case->Save().isEmpty() || g_phase.Active || g_phase.End <= g_phase.Begin) {
            std::fprintf(stderr, "%s: the receipt was not saved\n", g_case->Label);
            return false;
        }
        const double layer = std::chrono::duration<double>(g_phase.End - g_phase.Begin).count();
        const double layerCpu = g_phase.CpuEnd - g_phase.CpuBegin;
        const double whole = g_lastWhole;
        const double raw = g_raw->Run();
        const double cpuBefore = CpuNow();
        const double prepared = g_raw->RunPrepared();
        const double preparedCpu = CpuNow() - cpuBefore;
        g_case->AfterRaw();
        if (raw < 0 || prepared < 0) {
            std::fprintf(stderr, "%s: a recorded statement failed\n", g_case->Label);
            return false;
        }
        g_measured->Layer << layer;
        g_measured->LayerCpu << layerCpu;
        g_measured->Whole << whole;
        g_measured->Raw << raw;
        g_measured->Prepared << prepared;
        g_measured->PreparedCpu << preparedCpu;
    }
    return true;
}

// The demo's temporary receipt, posted as an official receipt and printed, then put back as
// the demo has it.
class DemoPosting
{
public:
    static constexpr const char *PR = "PR1234571A";

    QString Post()
    {
        frmTRPosting screen;
        screen.show();
        screen.activateWindow();
        (void)QTest::qWaitForWindowActive(&screen);
        screen.txtPRNumber->setFocus();
        QTest::keyClicks(screen.txtPRNumber, QString::fromLatin1(PR));
        QTest::keyClick(screen.txtPRNumber, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == screen.txtPRNumber)
            return QString(); // not loaded
        const QString number = State().NextORNumber;
        ui::testing::UiScript script;
        script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"),
                         ui::Answer::Yes);
        g_phase.Armed = true;
        const Clock::time_point start = Clock::now();
        ui::testing::Press(&screen, QStringLiteral("cmdCancel(0)"));
        g_lastWhole = std::chrono::duration<double>(Clock::now() - start).count();
        g_phase.Armed = false;
        if (!script.Done() || screen.isVisible())
            return QString();
        const QString posted = QStringLiteral("OR%1%2")
                                       .arg(number.toInt(), 6, 10, QLatin1Char('0'))
                                       .arg(State().ORSuffix);
        // The temporary receipt first: it names the receipt it was posted as.
        PutBackTemporaryReceipt();
        testsupport::UndoReceipt(*g_fx->connection, posted);
        g_fx->connection->Execute(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET "
                                                 "ORNumber = ? WHERE TerminalID = '0001'"),
                                  {number});
        State().NextORNumber = number;
        return posted;
    }

    // The temporary receipt as the demo has it, not posted.
    void PutBackTemporaryReceipt()
    {
        db::Connection &c = *g_fx->connection;
        const QString pr = QString::fromLatin1(PR);
        c.Execute(QStringLiteral("UPDATE billing.tbCashORMaster SET Status = '', AppliedORNumber "
                                 "= NULL WHERE RefNum = ?"),
                  {pr});
        c.Execute(QStringLiteral("UPDATE billing.tbChargeSlipItem SET Recordstatus = 'P', "
                                 "PaidORNumber = ? WHERE RefNum IN ('PH26007101', 'LB26007102')"),
                  {pr});
        c.Execute(QStringLiteral("DELETE FROM inventory.TBINVSTOCKCARD WHERE REFNUM = ? AND "
                                 "QUANTITY < 0"),
                  {pr});
        c.Execute(QStringLiteral("DELETE FROM billing.tbBillOPDailyOut WHERE RefNum = ?"), {pr});
    }
};

struct Summary
{
    QString Label;
    double Layer, LayerCpu, Whole, Raw, Prepared, PreparedCpu;
    qsizetype Runs, Statements;
};

// One kind of save: a first save warms the caches, the second is recorded, then the
// benchmark runs; false when a save failed.
bool Measure(SaveCase &c, int runs, QList<Summary> &out)
{
    if (c.Save().isEmpty())
        return false;
    QList<QByteArray> recorded, templates;
    g_phase.Recorded = &recorded;
    g_phase.Templates = &templates;
    const QString number = c.Save();
    g_phase.Recorded = nullptr;
    g_phase.Templates = nullptr;
    if (number.isEmpty() || recorded.isEmpty())
        return false;
    g_statements = recorded;
    g_templates = templates;
    g_recordedNumber = number.toUtf8();
    RawReplay raw(g_fx->dir.path());
    if (!raw.Prepare())
        return false;
    Measured measured;
    g_case = &c;
    g_raw = &raw;
    g_measured = &measured;
    const bool ran = RunCase(runs);
    g_case = nullptr;
    g_raw = nullptr;
    g_measured = nullptr;
    if (!ran || measured.Layer.isEmpty())
        return false;
    std::fprintf(stderr, "%s: %lld saves\n", c.Label, static_cast<long long>(measured.Layer.size()));
    out.append({QString::fromLatin1(c.Label), Median(measured.Layer) * 1000,
                Median(measured.LayerCpu) * 1000, Median(measured.Whole) * 1000,
                Median(measured.Raw) * 1000, Median(measured.Prepared) * 1000,
                Median(measured.PreparedCpu) * 1000, measured.Layer.size(), g_statements.size()});
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CASHIER_TEST", "1");
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&TraceNewConnection));
    QApplication app(argc, argv);
    SignedInFixture fx;
    fx.Open(true);
    g_fx = &fx;
    SignInForReceipts(fx);
    LoadTerminalSeries(*fx.connection, QStringLiteral("0001"));
    RuntimeState &st = State();
    st.NextORNumber = QStringLiteral("1001");
    st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
    st.DirectPrint = true;
    st.HospitalName = QStringLiteral("Riverside General Hospital");
    QTemporaryDir pdfs;
    qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toUtf8());
    st.NextManualORNumber = QStringLiteral("100"); // past the demo's booklet receipts
    RegisterEntryScreens();

    // A word on the command line runs only the kinds of save whose label holds it.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    auto wanted = [&only](const char *label) {
        return only.isEmpty() || QLatin1String(label).contains(only, Qt::CaseInsensitive);
    };
    QList<Summary> summaries;
    bool failed = false;
    const int runs = 40;
    struct Screen
    {
        const char *Name, *Label;
        bool AsksReceiptInformation;
    };
    for (const Screen &s :
         {Screen {"frmDataEntry", "cash", true}, Screen {"frmDataEntryNew", "sequenced", true},
          Screen {"frmManualOREntry", "manual", false},
          Screen {"frmTemporaryReceipt", "temporary", false}}) {
        if (!wanted(s.Label))
            continue;
        std::unique_ptr<PaymentEntry> screen = OpenEntryScreenOn(QLatin1String(s.Name),
                                                                 QStringLiteral("CASH TRANS"));
        if (!screen) {
            std::fprintf(stderr, "%s did not open\n", s.Name);
            failed = true;
            continue;
        }
        screen->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        PaymentEntry *entry = screen.get();
        auto last = std::make_shared<QString>();
        SaveCase c {s.Label, [entry, s, last] {
                        *last = SaveOnScreen(*entry, s.AsksReceiptInformation);
                        return *last;
                    }};
        // The raw statements set the sequence back to the recorded number: it goes on
        // from the last one drawn.
        if (QLatin1String(s.Name) == QLatin1String("frmDataEntryNew"))
            c.AfterRaw = [last] {
                g_fx->connection->Execute(
                        QStringLiteral("UPDATE billing..tbCashrefNumSequence set Refnum = ?"),
                        {last->mid(2, 7).toInt()});
            };
        if (!Measure(c, runs, summaries)) {
            std::fprintf(stderr, "%s: a save failed\n", s.Label);
            failed = true;
        }
        screen.reset();
        for (const char *name : {"frmDataEntry", "frmDataEntryNew"})
            ScreenRegistry::Instance().Close(QLatin1String(name));
    }
    if (wanted("TR Posting")) {
        // The screens a post opens next are stand-ins: opening them is not the post's work.
        ScreenRegistry::Instance().Clear();
        for (const char *name : {"frmDataEntry", "frmDataEntryNew"})
            ScreenRegistry::Instance().Register(QLatin1String(name), [name](QWidget *) {
                auto *w = new QWidget;
                w->setObjectName(QLatin1String(name));
                return w;
            });
        DemoPosting posting;
        SaveCase c {"TR Posting", [&posting] { return posting.Post(); },
                    [&posting] { posting.PutBackTemporaryReceipt(); }};
        if (!Measure(c, runs / 2, summaries)) {
            std::fprintf(stderr, "TR Posting: a post failed\n");
            failed = true;
        }
    }

    std::printf("\nten-line typed receipts (TR Posting: the demo's temporary receipt, printed), "
                "medians; goals: writing phase within 1.20 times raw prepared once, whole save "
                "under 2 times its writing phase\n");
    std::printf("%-11s %5s %10s %11s %8s %10s %8s %12s %14s %8s\n", "", "runs", "statements",
                "writing ms", "raw ms", "layer/raw", "whole ms", "whole/writing",
                "writing CPU ms", "raw CPU");
    for (const Summary &m : summaries)
        std::printf("%-11s %5lld %10lld %11.2f %8.2f %10.2f %8.2f %12.2f %14.2f %8.2f\n",
                    qPrintable(m.Label), static_cast<long long>(m.Runs),
                    static_cast<long long>(m.Statements), m.Layer, m.Prepared,
                    m.Layer / m.Prepared, m.Whole, m.Whole / m.Layer, m.LayerCpu, m.PreparedCpu);
    qunsetenv("CASHIER_PRINT_TO_PDF");
    ScreenRegistry::Instance().Clear();
    ResetState();
    return failed ? 1 : 0;
}

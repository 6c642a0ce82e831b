// The report folder of the client: its own beside the program, else the demo's files, so
// that a client without a folder of its own prints.
#include "../support/ReportPdf.h"
#include "../support/ReportScreens.h"
#include "app/ReportFolder.h"
#include "controls/FlexGrid.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDoctorsRefund.h"
#include "services/frmReportViewervbModal.h"
#include "shell/RuntimeState.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

// Checks which report folder a client gets, first as a bare path and then by printing through a
// screen. programWith() builds a temporary program folder with the named report folders in it, and
// ReportFolderFor() is asked for a client's folder there. The printing test signs in with the
// folder it returns, finds a refund on the doctor's refund screen and reads the title, and where
// possible the text, from the viewer that opens.
class tst_reportfolder : public QObject
{
    Q_OBJECT

    // A program folder holding the named report folders (each a copy of the demo's files).
    static std::unique_ptr<QTemporaryDir> programWith(const QStringList &folders)
    {
        // The caller has to hold the returned pointer for as long as the reports are needed, since
        // the folder is deleted with it. An empty list gives a program folder without report
        // folders.
        auto program = std::make_unique<QTemporaryDir>();
        const QDir source(QStringLiteral(CASHIER_REPORTS));
        for (const QString &folder : folders) {
            // Made before the copying, because QFile::copy does not create missing folders.
            QDir(program->path()).mkdir(folder);
            for (const QString &file : source.entryList(QDir::Files))
                QFile::copy(source.filePath(file),
                            QDir(program->path()).filePath(folder + QLatin1Char('/') + file));
        }
        return program;
    }

private slots:
    void initTestCase() { RegisterRefundsScreens(); }

    void cleanup() { ResetState(); }

    // The client's own folder wins when it exists, even beside the demo's. With neither there, the
    // answer is still Reports_BEXUT, a folder that does not exist.
    void folderOfTheClient_data()
    {
        QTest::addColumn<QStringList>("folders"); // beside the program
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("its own") << QStringList {"Reports_DEMO", "Reports_BEXUT"} << "BEXUT"
                                 << "Reports_BEXUT";
        QTest::newRow("none of its own: the demo's") << QStringList {"Reports_DEMO"} << "BEXUT"
                                                     << "Reports_DEMO";
        QTest::newRow("the demo itself") << QStringList {"Reports_DEMO"} << "DEMO"
                                         << "Reports_DEMO";
        QTest::newRow("no client code") << QStringList {"Reports_DEMO"} << ""
                                        << "Reports_DEMO";
        QTest::newRow("no folder at all: its own name") << QStringList() << "BEXUT"
                                                        << "Reports_BEXUT";
    }

    void folderOfTheClient()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, client);
        QFETCH(QString, chosen);
        const auto program = programWith(folders);
        // Only the path is compared; the copies hold the same files, so their contents could not
        // tell the folders apart.
        QCOMPARE(ReportFolderFor(program->path(), client), QDir(program->path()).filePath(chosen));
    }

    // Client BEXUT, whose folder the build does not ship, prints a doctor's refund form from
    // the demo's files.
    void aClientWithoutAFolderPrintsFromTheDemos()
    {
        // Only the demo's folder is made, so BEXUT has to fall back to it for the form to print.
        const auto program = programWith({QStringLiteral("Reports_DEMO")});
        auto db = SignInWithReports(ReportFolderFor(program->path(), QStringLiteral("BEXUT")));
        State().ClientName = QStringLiteral("BEXUT");
        frmDoctorsRefund screen;
        screen.show();
        screen.DTPickerStart2->setDate(QDate(2026, 12, 14));
        screen.DTPickerEnd2->setDate(QDate(2026, 12, 21));
        screen.cmdRefresh2->click();
        // Makes sure that row 1 holds the expected refund before it is selected for printing.
        QCOMPARE(screen.flexProcessedTrans->GetText(1, 2), QStringLiteral("RF00000123"));
        screen.flexProcessedTrans->selectRow(1);
        QString title, text;
        UiScript script;
        // Title and text are taken inside the callback, while the viewer is still there; it is
        // closed last.
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&](QWidget *window) {
            title = window->windowTitle();
            if (testsupport::HavePdfText())
                text = testsupport::PrintedReportText(
                        *static_cast<frmReportViewervbModal *>(window)->CRViewer1()->ReportSource());
            window->close();
        });
        screen.cmdPrint->click();
        QVERIFY(script.Done()); // no "does not exist"
        QCOMPARE(title, QStringLiteral("Doctors Refund ReportPrivate Case"));
        // Skipped only after the script and the title are checked, so a machine without pdftotext
        // still tests that the form opens.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(text.contains(QStringLiteral("DOCTORS REFUND FORM - PRIVATE CASE")), qPrintable(text));
    }
};

QTEST_MAIN(tst_reportfolder)
#include "tst_reportfolder.moc"

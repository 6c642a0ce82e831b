/*
 * Shows a report viewer on a sample report and checks what the user gets from it: the page label,
 * the navigation actions, the group tree and the width of the page image. Each test builds its own
 * viewer, hands it a report with SetReportSource and then calls ViewReport. Child widgets and
 * actions are found by object name, so renaming one of them breaks the tests.
 */
#include "ReportTestUtil.h"

#include "platform/report/ReportViewer.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

using namespace report;
using namespace reporttest;

class tst_reportviewer : public QObject
{
    Q_OBJECT

private slots:
    void viewAndNavigate();
    void groupTree();
    void zoomToPageWidth();
    void keepsItsReport();

private:
    // The two numbers matter: viewAndNavigate needs at least three pages from this data and
    // groupTree exactly three groups.
    static std::shared_ptr<Report> sample()
    {
        auto r = Report::Open(dataPath(QStringLiteral("Sample.rpt")));
        r->SetData(samplePayments(150, 50));
        return r;
    }
};

void tst_reportviewer::viewAndNavigate()
{
    ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.SetReportSource(sample());
    viewer.ViewReport();
    viewer.show();
    auto *label = viewer.findChild<QLabel *>(QStringLiteral("lblPage"));
    QVERIFY(label);
    // The first page shows before the other page breaks are found; they come while it does.
    QCOMPARE(label->text(), QStringLiteral("1 of 1+"));
    // QTRY_VERIFY runs the event loop until the plus sign goes, or fails on timeout. The total is
    // compared only after that, when it no longer grows.
    QTRY_VERIFY(!label->text().endsWith(QLatin1Char('+')));
    QVERIFY(viewer.PageCount() >= 3);
    QCOMPARE(viewer.CurrentPage(), 1);
    QCOMPARE(label->text(), QStringLiteral("1 of %1").arg(viewer.PageCount()));
    auto *next = viewer.findChild<QAction *>(QStringLiteral("actNextPage"));
    auto *previous = viewer.findChild<QAction *>(QStringLiteral("actPreviousPage"));
    auto *last = viewer.findChild<QAction *>(QStringLiteral("actLastPage"));
    QVERIFY(next && previous && last);
    QVERIFY(!previous->isEnabled());
    next->trigger();
    QCOMPARE(viewer.CurrentPage(), 2);
    last->trigger();
    QCOMPARE(viewer.CurrentPage(), viewer.PageCount());
    QVERIFY(!next->isEnabled());
    QTest::keyClick(&viewer, Qt::Key_PageUp);
    QCOMPARE(viewer.CurrentPage(), viewer.PageCount() - 1);
    QVERIFY(viewer.findChild<QAction *>(QStringLiteral("actPrint"))->isEnabled());
}

void tst_reportviewer::groupTree()
{
    ReportViewer viewer;
    viewer.SetReportSource(sample());
    viewer.SetEnableGroupTree(true);
    viewer.SetDisplayGroupTree(true);
    viewer.ViewReport();
    viewer.show();
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("tvwGroupTree"));
    QVERIFY(tree && tree->isVisible());
    QCOMPARE(tree->topLevelItemCount(), 3);
    QTreeWidgetItem *third = tree->topLevelItem(2);
    QCOMPARE(third->text(0), QStringLiteral("D002"));
    emit tree->itemClicked(third, 0);
    // Group pages count from 0 and viewer pages from 1, so a stored 1 means page 2. The page must
    // lie past 1, or the comparison would hold without any jump.
    const int page = viewer.RenderedDocument().groups.at(2).page + 1;
    QVERIFY(page > 1);
    QCOMPARE(viewer.CurrentPage(), page);

    // Not enabled: no tree, whatever the display setting says.
    ReportViewer plain;
    plain.SetReportSource(sample());
    plain.SetDisplayGroupTree(true);
    plain.ViewReport();
    plain.show();
    // The tree widget exists even when disabled, only hidden. The viewer is shown first because
    // children of an unshown window are never visible.
    QVERIFY(!plain.findChild<QTreeWidget *>(QStringLiteral("tvwGroupTree"))->isVisible());
}

void tst_reportviewer::zoomToPageWidth()
{
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.SetReportSource(sample());
    viewer.SetZoom(ReportViewer::PageWidth);
    viewer.ViewReport();
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const int viewport
            = viewer.findChild<QScrollArea *>(QStringLiteral("scrPage"))->viewport()->width();
    // Page width leaves 16 pixels of the viewport free, give or take 2 for rounding: a viewport of
    // 780 allows images of 762 to 766.
    QVERIFY(qAbs(viewer.CurrentPageImage().width() - (viewport - 16)) <= 2);
    viewer.resize(1000, 600);
    QCoreApplication::processEvents();
    const int wider
            = viewer.findChild<QScrollArea *>(QStringLiteral("scrPage"))->viewport()->width();
    QVERIFY(qAbs(viewer.CurrentPageImage().width() - (wider - 16)) <= 2);
    viewer.SetZoom(100);
    // At 100 percent the width follows the screen's resolution: 96 dots per inch give 612 * 96 /
    // 72 = 816 pixels.
    QVERIFY(qAbs(viewer.CurrentPageImage().width() - 612 * viewer.logicalDpiX() / 72) <= 2);
}

void tst_reportviewer::keepsItsReport()
{
    ReportViewer viewer;
    std::weak_ptr<Report> watch;
    {
        auto r = sample();
        watch = r;
        viewer.SetReportSource(r);
    }
    // The weak pointer keeps nothing alive and r is gone, so the viewer must hold a share of the
    // report itself.
    QVERIFY(!watch.expired());
    viewer.ViewReport();
    QVERIFY(viewer.PageCount() > 0);
}

QTEST_MAIN(tst_reportviewer)
#include "tst_reportviewer.moc"

#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace report {
class Report;
class ReportViewer;
} // namespace report

// The report viewer that ShowReport opens as a child window of the main window (several
// can be open at once): the report with "&Print", "&More" and its panel of export
// pictures, and the menu "Options". Set ShowGroupTree, then the caption (which loads the
// window: the viewer takes State().CurrentReport and renders it), then DirectPrint.
// Closing the window empties State().CurrentReport; the export pictures export the report
// this window shows.
class frmReportViewer : public QWidget
{
    Q_OBJECT

public:
    explicit frmReportViewer(QWidget *parent = nullptr);
    ~frmReportViewer() override;

    void SetShowGroupTree(bool show) { m_showGroupTree = show; }
    void SetDirectPrint(bool print) { m_directPrint = print; }
    // Sets the caption; the first call loads the window.
    void SetCaption(const QString &title);

    report::ReportViewer *CRViewer1() const { return m_viewer; }
    // The report this window shows.
    std::shared_ptr<report::Report> ShownReport() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void cmdPrint_Click();
    void cmdMore_Click();
    void exportTo(const QString &filter, int format);
    void closeWindow();

    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_loaded = false;
    QWidget *m_client = nullptr;
    report::ReportViewer *m_viewer = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdMore = nullptr;
    QFrame *m_pctMore = nullptr;
    QList<QToolButton *> m_entries; // the panel's pictures, top to bottom
};

#pragma once

#include <QDialog>

namespace report {
class ReportViewer;
}

// The modal report viewer that ShowReport opens: the report and the menu "Options".
// Set ShowGroupTree, then the caption (which loads the window: the viewer takes
// State().CurrentReport and renders it), then DirectPrint, then show it with
// ui::ShowModal. Closing it empties State().CurrentReport.
class frmReportViewervbModal : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportViewervbModal(QWidget *parent = nullptr);
    ~frmReportViewervbModal() override;

    void SetShowGroupTree(bool show) { m_showGroupTree = show; }
    void SetDirectPrint(bool print) { m_directPrint = print; }
    // Sets the caption; the first call loads the window.
    void SetCaption(const QString &title);

    report::ReportViewer *CRViewer1() const { return m_viewer; }

    void done(int result) override;

private:
    void load();

    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_loaded = false;
    report::ReportViewer *m_viewer = nullptr;
};

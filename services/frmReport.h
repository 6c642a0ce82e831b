#pragma once

#include <QDialog>

class QAction;
class QMenu;

namespace report {
class ReportViewer;
}

// The modal report window for callers that open and fill a report themselves:
//
//   auto rpt = report::Report::Open(path);
//   for (report::ReportTable *table : rpt->Tables())
//       ReportRunner::SetReportTableLogOn(*table);
//   rpt->SetParameterValue(QStringLiteral("CASHONHAND"), cashOnHand);
//   frmReport *window = frmReport::Instance();
//   window->setWindowTitle(QStringLiteral("Cash Position"));
//   window->crvReport()->SetReportSource(rpt);
//   window->crvReport()->ViewReport();
//   ui::ShowModal(window);
//
// One shared instance: closing it unloads it, and the next Instance() is a fresh window
// captioned "Report". Closing it leaves State().CurrentReport alone.
class frmReport : public QDialog
{
    Q_OBJECT

public:
    // The shared instance, made on first use (a child of the main window when there is one).
    static frmReport *Instance();

    explicit frmReport(QWidget *parent = nullptr);
    ~frmReport() override;

    report::ReportViewer *crvReport() const { return m_crvReport; }

private:
    report::ReportViewer *m_crvReport = nullptr;
    QMenu *m_mnuPopup = nullptr; // hidden: nothing shows it
    QAction *m_mnuExit = nullptr;
};

#pragma once

#include "CriteriaDialog.h"

// Two ranges of official-receipt numbers (VAT and non-VAT), an encoder and a shift. The
// opener fills the four receipt-number boxes in its set-up.
class frmReportRangeORShift : public EncoderShiftDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedStartORVat READ SelectedStartORVat)
    Q_PROPERTY(QString SelectedEndORVat READ SelectedEndORVat)
    Q_PROPERTY(QString SelectedStartORNonVat READ SelectedStartORNonVat)
    Q_PROPERTY(QString SelectedEndORNonVat READ SelectedEndORNonVat)
    Q_PROPERTY(QString SelectedCollector READ SelectedCollector)
    Q_PROPERTY(QString Shift READ Shift)
    Q_PROPERTY(QString ShiftName READ ShiftName)

public:
    frmReportRangeORShift();
    static frmReportRangeORShift &Instance() { return CriteriaInstance<frmReportRangeORShift>(); }

    int Show(QWidget *owner = nullptr,
             const std::function<void(frmReportRangeORShift &)> &setUp = {});

    QString SelectedStartORVat() const { return m_startVat; }
    QString SelectedEndORVat() const { return m_endVat; }
    QString SelectedStartORNonVat() const { return m_startNonVat; }
    QString SelectedEndORNonVat() const { return m_endNonVat; }
    QString SelectedCollector() const { return m_selectedCollector; }
    QString Shift() const { return m_shift; }
    QString ShiftName() const { return m_shiftName; }

    // The range check on the four results, each failure with its own message; true
    // whatever it found.
    bool ValidateORRange();

    QLineEdit *txtStartORVat = nullptr;
    QLineEdit *txtEndORVat = nullptr;
    QLineEdit *txtStartORNonVat = nullptr;
    QLineEdit *txtEndORNonVat = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override;

private:
    void cmdView_Click();

    QString m_startVat, m_endVat, m_startNonVat, m_endNonVat, m_selectedCollector, m_shift,
            m_shiftName;
};

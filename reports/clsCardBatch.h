#pragma once

#include <QDate>
#include <QString>

class QWidget;

// One card report batch, found by its number or picked from the list of batches.
class clsCardBatch
{
public:
    QString Batch;
    QDate ReportDate;

    // True with Batch and ReportDate filled. `batch` receives the number picked from the
    // list when the number is not one batch's.
    bool Validate(QString &batch, QWidget *owner = nullptr);
};

// The three statements of the batch look-up.
namespace CardBatchQuery {
QString List();
QString ByBatch(); // one "?": the batch number
QString Count();
} // namespace CardBatchQuery

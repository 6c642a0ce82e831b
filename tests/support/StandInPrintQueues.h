#pragma once

// The print system as a test gives it: one queue "Receipts", which may refuse jobs
// (`refusal`) or take them and hold them (`waiting`, the queue's reason), and counts the
// jobs handed to it. Install it with report::testing::SetPrintQueues.

#include "platform/report/PrintQueue.h"

class StandInPrintQueues final : public report::PrintQueue
{
public:
    QString refusal, waiting;
    mutable int handedOver = 0;
    QStringList Printers() const override { return {QStringLiteral("Receipts")}; }
    QString DefaultPrinter() const override { return QStringLiteral("Receipts"); }
    QString Refusal(const QString &) const override { return refusal; }
    int JobMark(const QString &) const override { return 7; }
    void HandOver(QPrinter &, const report::Document &, int) const override { ++handedOver; }
    QString MissingJob(const QString &, int) const override { return QString(); }
    QString Waiting(const QString &, int mark) const override
    {
        return mark == 7 ? waiting : QStringLiteral("asked without the mark");
    }
};

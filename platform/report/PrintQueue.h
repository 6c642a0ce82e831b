#pragma once

#include <QString>
#include <QStringList>

namespace report {

// What the print system says of its queues. The print engine reports a job as printed
// once it has handed the pages over, even to a queue that refuses jobs; the queue
// itself tells whether it takes them and whether a job came of the hand-over.
class PrintQueue
{
public:
    virtual ~PrintQueue() = default;

    // The printers installed and the system's default (empty when none).
    virtual QStringList Printers() const;
    virtual QString DefaultPrinter() const;
    // Why the queue takes no jobs now; empty when it takes them or the system cannot tell.
    virtual QString Refusal(const QString &queue) const;
    // Taken before a job is handed over: what the queue holds so far.
    virtual int JobMark(const QString &queue) const;
    // After the hand-over: why no job came of it; empty when one did, or when the system
    // cannot tell.
    virtual QString MissingJob(const QString &queue, int mark) const;
};

// The print system in use: the platform's own (CUPS where the program was built with it).
const PrintQueue &PrintQueues();

namespace testing {
// A stand-in for the print system; nullptr puts the platform's own back.
void SetPrintQueues(const PrintQueue *queues);
} // namespace testing

} // namespace report

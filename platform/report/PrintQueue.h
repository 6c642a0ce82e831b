#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

namespace report {

struct Document;

// What the print system says of its queues. The print engine reports a job as printed
// once it has handed the pages over, even to a queue that refuses jobs or is stopped; the
// queue itself tells whether it takes them, whether a job came of the hand-over and
// whether that job prints or waits.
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
    // The hand-over: the print engine paints the pages onto the printer of the queue.
    virtual void HandOver(QPrinter &printer, const Document &doc, int copies) const;
    // After the hand-over: why no job came of it; empty when one did, or when the system
    // cannot tell.
    virtual QString MissingJob(const QString &queue, int mark) const;
    // After the hand-over: why the job waits instead of printing (the queue is stopped, or
    // the job came held or stopped), with the queue's own reason where it gives one; empty
    // when it goes on to print, or when the system cannot tell.
    virtual QString Waiting(const QString &queue, int mark) const;
};

// The print system in use: the platform's own (CUPS where the program was built with it).
const PrintQueue &PrintQueues();

namespace testing {
// A stand-in for the print system; nullptr puts the platform's own back.
void SetPrintQueues(const PrintQueue *queues);
} // namespace testing

} // namespace report

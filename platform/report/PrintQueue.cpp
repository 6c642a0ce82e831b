/*
 * Asks the print system about a queue around a hand-over, because printing without an error does
 * not prove that a job exists. The order is Refusal, JobMark, HandOver, MissingJob, Waiting: the
 * mark is the highest job number beforehand, and later jobs are told by a higher one. MissingJob
 * also reads the last CUPS error, so no other CUPS request may come between it and the hand-over
 * on that thread. Where CUPS is absent, the answers are empty strings and a mark of 0, meaning
 * that nothing is known.
 */
#include "PrintQueue.h"

#include "PagePainter.h"

#include <QPrinterInfo>

#ifdef CASHIER_HAVE_CUPS
#include <cups/cups.h>
#include <dlfcn.h>
#include <type_traits>
#endif

namespace report {

namespace {

// Not owned: whoever sets it keeps the object alive until it is replaced. Null selects the
// platform's own.
const PrintQueue *g_standIn = nullptr;

#ifdef CASHIER_HAVE_CUPS
// The CUPS library, loaded at the first question to the scheduler: linked to the program,
// it and the score of libraries it needs would load at every start. The print engine's
// own (Qt's CUPS support) is the same library, so its last error is seen here.
struct CupsLibrary
{
    // The types come from the CUPS header through decltype, which does not evaluate the functions
    // and so adds no link dependency.
    decltype(&cupsGetNamedDest) GetNamedDest = nullptr;
    decltype(&cupsGetOption) GetOption = nullptr;
    decltype(&cupsFreeDests) FreeDests = nullptr;
    decltype(&cupsGetJobs2) GetJobs2 = nullptr;
    decltype(&cupsFreeJobs) FreeJobs = nullptr;
    decltype(&cupsLastError) LastError = nullptr;
    decltype(&cupsLastErrorString) LastErrorString = nullptr;
};

// Null when the library is not installed: the print engine then says what it can.
const CupsLibrary *Cups()
{
    // Runs once, and a failure is remembered too: a library installed later is found only after a
    // restart.
    static const CupsLibrary *loaded = []() -> const CupsLibrary * {
        // The handle is never closed, since the function pointers stay in use until the program
        // ends.
        void *library = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!library)
            return nullptr;
        static CupsLibrary found;
        // One missing function rejects the whole table, so callers need to test only the table's
        // pointer.
        bool all = true;
        auto take = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    dlsym(library, name));
            all = all && function;
        };
        take(found.GetNamedDest, "cupsGetNamedDest");
        take(found.GetOption, "cupsGetOption");
        take(found.FreeDests, "cupsFreeDests");
        take(found.GetJobs2, "cupsGetJobs2");
        take(found.FreeJobs, "cupsFreeJobs");
        take(found.LastError, "cupsLastError");
        take(found.LastErrorString, "cupsLastErrorString");
        return all ? &found : nullptr;
    }();
    return loaded;
}

// A Qt printer name is a CUPS destination, "name" or "name/instance".
struct Destination
{
    // "office/duplex" gives the name "office" and the instance "duplex"; without a slash the
    // instance is empty and callers pass null for it. These arrays own the bytes handed to CUPS,
    // so the object must outlive the call.
    QByteArray name, instance;
    explicit Destination(const QString &queue)
    {
        const qsizetype slash = queue.indexOf(QLatin1Char('/'));
        name = (slash < 0 ? queue : queue.left(slash)).toUtf8();
        if (slash >= 0)
            instance = queue.mid(slash + 1).toUtf8();
    }
};
#endif

} // namespace

QStringList PrintQueue::Printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrintQueue::DefaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

QString PrintQueue::Refusal(const QString &queue) const
{
#ifdef CASHIER_HAVE_CUPS
    const CupsLibrary *cups = Cups();
    if (!cups)
        return QString();
    const Destination d(queue);
    cups_dest_t *dest = cups->GetNamedDest(CUPS_HTTP_DEFAULT, d.name.constData(),
                                           d.instance.isEmpty() ? nullptr
                                                                : d.instance.constData());
    if (!dest)
        return QString(); // not a queue of the scheduler: the print engine says what it can
    // Stays empty unless the option is exactly "false": a queue that does not report it counts as
    // accepting.
    QString why;
    const char *accepting
            = cups->GetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting && qstrcmp(accepting, "false") == 0) {
        const char *message
                = cups->GetOption("printer-state-message", dest->num_options, dest->options);
        // An empty message needs the substitute text, because an empty result would tell the
        // caller that the queue takes jobs.
        why = message && *message ? QString::fromUtf8(message)
                                  : QStringLiteral("the queue is not accepting jobs");
    }
    // Freed only now, because the option texts point into the destination; the reason is a copy.
    cups->FreeDests(1, dest);
    return why;
#else
    Q_UNUSED(queue)
    return QString();
#endif
}

int PrintQueue::JobMark(const QString &queue) const
{
#ifdef CASHIER_HAVE_CUPS
    const CupsLibrary *cups = Cups();
    if (!cups)
        return 0;
    const Destination d(queue);
    cups_job_t *jobs = nullptr;
    // Asks for all users' jobs, finished ones included, so that the mark covers every number the
    // queue still lists. Jobs 41 and 44 give 44. A failed listing returns -1, which skips the loop
    // and gives 0.
    const int count = cups->GetJobs2(CUPS_HTTP_DEFAULT, &jobs, d.name.constData(), 0,
                                     CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = qMax(last, jobs[i].id);
    cups->FreeJobs(count, jobs);
    return last;
#else
    Q_UNUSED(queue)
    return 0;
#endif
}

void PrintQueue::HandOver(QPrinter &printer, const Document &doc, int copies) const
{
    PrintDocument(printer, doc, copies);
}

QString PrintQueue::MissingJob(const QString &queue, int mark) const
{
#ifdef CASHIER_HAVE_CUPS
    const CupsLibrary *cups = Cups();
    if (!cups)
        return QString();
    // The print engine's hand-over is this thread's last request to the scheduler.
    if (cups->LastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // Read before JobMark below, whose own request replaces the last error.
        const char *text = cups->LastErrorString();
        return text && *text ? QString::fromUtf8(text)
                             : QStringLiteral("the print system refused the job");
    }
    // The order of the tests matters: JobMark makes the request, then LastError tells whether that
    // listing worked. With a mark of 44, a good listing that ends at 44 means no job, while a
    // failed one gives 0 and must not be taken for that.
    if (JobMark(queue) <= mark && cups->LastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QStringLiteral("no print job was created");
    return QString();
#else
    Q_UNUSED(queue)
    Q_UNUSED(mark)
    return QString();
#endif
}

QString PrintQueue::Waiting(const QString &queue, int mark) const
{
#ifdef CASHIER_HAVE_CUPS
    const CupsLibrary *cups = Cups();
    if (!cups)
        return QString();
    const Destination d(queue);
    QString message;
    bool stopped = false;
    if (cups_dest_t *dest = cups->GetNamedDest(
                CUPS_HTTP_DEFAULT, d.name.constData(),
                d.instance.isEmpty() ? nullptr : d.instance.constData())) {
        // The state arrives as a number in text form. A missing option, or a queue that is not
        // found, counts as not stopped.
        const char *state = cups->GetOption("printer-state", dest->num_options, dest->options);
        stopped = state && QByteArray(state).trimmed().toInt() == IPP_PSTATE_STOPPED;
        const char *text
                = cups->GetOption("printer-state-message", dest->num_options, dest->options);
        message = text ? QString::fromUtf8(text).trimmed() : QString();
        cups->FreeDests(1, dest);
    }
    // A stopped queue (cupsdisable) keeps every job until it is started again.
    if (stopped)
        return message.isEmpty() ? QStringLiteral("the printer is stopped") : message;
    cups_job_t *jobs = nullptr;
    // Active jobs only: one that has already finished is not listed and so is not waiting.
    const int count = cups->GetJobs2(CUPS_HTTP_DEFAULT, &jobs, d.name.constData(), 0,
                                     CUPS_WHICHJOBS_ACTIVE);
    QString why;
    for (int i = 0; i < count && why.isEmpty(); ++i) {
        // Jobs up to the mark were there before the hand-over and say nothing about this one.
        if (jobs[i].id <= mark)
            continue;
        // Other states, such as pending or processing, leave the reason empty, as the job is on
        // its way.
        if (jobs[i].state == IPP_JSTATE_HELD)
            why = QStringLiteral("the print job is held");
        else if (jobs[i].state == IPP_JSTATE_STOPPED)
            why = QStringLiteral("the print job is stopped");
    }
    cups->FreeJobs(count, jobs);
    // The queue's message only adds to a reason already found; by itself it does not mean that the
    // job waits.
    if (!why.isEmpty() && !message.isEmpty())
        why += QStringLiteral(": ") + message;
    return why;
#else
    Q_UNUSED(queue)
    Q_UNUSED(mark)
    return QString();
#endif
}

const PrintQueue &PrintQueues()
{
    static const PrintQueue platform;
    // Looked up at each call, so a switch takes effect at the next one; a caller that holds the
    // reference through a whole hand-over stays with one print system.
    return g_standIn ? *g_standIn : platform;
}

namespace testing {

void SetPrintQueues(const PrintQueue *queues)
{
    g_standIn = queues;
}

} // namespace testing

} // namespace report

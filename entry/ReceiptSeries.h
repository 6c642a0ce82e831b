#pragma once

// The terminal's receipt series: which one a number comes from, how its numbers are
// spelt, and how the save advances and stores it. The counters of the run-time state are
// read and written here only, so every caller spells one receipt the same way.

#include "shell/RuntimeState.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Main, Vat, ZentVat and Sponsor are the official-receipt series the cash screen chooses
// among; Temporary is the PR series, Manual the series of hand-written receipts.
enum class SeriesKind { Main, Vat, ZentVat, Sponsor, Temporary, Manual };

// What decides the series: the hospital's setting and the option chosen on the screen.
struct SeriesChoice
{
    bool SepORVAT = false;
    bool Sponsor = false; // optMirvane
    bool Vat = false; // optVat
    QString ClientName;
};

struct ReceiptSeries
{
    SeriesKind Kind = SeriesKind::Main;
    QString Prefix = QStringLiteral("OR");
    QString RuntimeState::*Counter = &RuntimeState::NextORNumber;
    QString RuntimeState::*Suffix = &RuntimeState::ORSuffix;
    int Digits = 6; // at least; a longer counter is written in full

    // The sponsor series is stored by its own call, the others with the terminal row.
    bool StoredByTerminalRow() const { return Kind != SeriesKind::Sponsor; }

    double CounterValue() const;
    void SetCounter(double value) const;
    QString SuffixText() const;
    // The prefix, the counter, the suffix.
    QString Number() const;
    // A typed number in the standard form: the text from its first prefix on (with the
    // prefix put in front when missing), the series' suffix length cut off the end and the rest read
    // as the counter. When that rest is a whole number the counter is set to it and the
    // number is spelt afresh; otherwise the normalised text is given back and nothing
    // changes.
    QString TakeTypedNumber(const QString &typed) const;
    // What stands for the counter in a number in the standard form: the text after the
    // prefix less the suffix's length; empty when it is too short to hold both.
    QString DigitsPart(const QString &number) const;
    // A number as this series spells its numbers: the prefix, at least Digits digits and
    // the series' suffix, within the receipt master's column.
    bool IsOwnNumber(const QString &number) const;
};

// The receipt master's receipt numbers are at most this long.
inline constexpr int ReceiptNumberLength = 20;
// A receipt number of any series: the prefix, digits only, then letters A to Z (none for
// a series without a suffix), within the receipt master's column.
bool IsReceiptNumberForm(const QString &number, const QString &prefix = QStringLiteral("OR"));

ReceiptSeries SeriesFor(const SeriesChoice &choice);
// The series of a kind; Vat is the five-digit one for OSKEV.
ReceiptSeries SeriesOfKind(SeriesKind kind, const QString &clientName = QString());
QString FormatReceiptNumber(double counter, const QString &suffix, int digits = 6,
                            const QString &prefix = QStringLiteral("OR"));

// Every counter of the run-time state, for a save to put back when it rolls back.
struct SeriesSnapshot
{
    QString NextORNumber, NextORNumberV, NextORNumberMrv, NextPRNumber, NextManualORNumber;
};
SeriesSnapshot SnapshotSeries();
void RestoreSeries(const SeriesSnapshot &snapshot);

// One counter up by 1, then the stored series on the connection (the save's transaction).
// The counter goes back when the write fails.
void AdvanceSeries(const ReceiptSeries &series, db::Connection &connection);

// A number already in the receipt master that a draw passed over, and who issued it.
struct UsedReceiptNumber
{
    QString RefNum;
    QString UserID;
};

// The last number the hospital's one sequence gives: seven digits.
inline constexpr qint64 LastSequenceNumber = 9999999;

// The next receipt number of the hospital's one sequence (billing..tbCashrefNumSequence),
// drawn on the connection of the save's open transaction, whose lock on the table lasts
// until the transaction ends: "OR", seven digits, ORSuffix. Numbers already on file are
// passed over (added to `passed`, in order). Past the last number it throws SaveRefused
// and writes nothing.
QString DrawSequenceNumber(db::Connection &connection, QList<UsedReceiptNumber> *passed = nullptr);
// Tells IT of a number the sequence passed over, one box each; shown once the draw's
// transaction has ended, so no other terminal waits on the lock meanwhile.
void TellPassedNumber(const UsedReceiptNumber &used);

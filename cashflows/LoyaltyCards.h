#pragma once

// Loyalty cards as the card screens read them: a card's number is its holder's hospital
// number (a doctor's ID for a doctor's card), and its points are the rows of its
// transactions. Every look-up runs on the common connection; database errors go to the
// caller.

#include "platform/db/Currency.h"

#include <QString>
#include <optional>

namespace loyaltycards {

// The holder of a patient's card: no value when the card master has no such card, an
// empty name when the patient master does not know the number.
std::optional<QString> PatientCardHolder(const QString &cardNo);
// The points a patient's card earned; 0 without rows.
db::Currency PatientCardPoints(const QString &cardNo);

// The same for a doctor's card, by the doctor master and the doctors' programme.
std::optional<QString> DoctorCardHolder(const QString &cardNo);
db::Currency DoctorCardPoints(const QString &cardNo);

// The whole part of the amount written with two decimals (12.996 gives 13).
qint64 WholePoints(db::Currency amount);

// "Card number '...' is not found on file.", information icon.
void ShowCardNotFound(const QString &cardNo);

// "Last, First Middle"; a NULL part counts as empty.
QString HolderName(const QString &last, const QString &first, const QString &middle);

} // namespace loyaltycards

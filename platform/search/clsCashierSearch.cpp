/*
 * Admits a listing number by the method called, looks up its listing and has search::Find fill the
 * record kept under that number in m_records, which the accessors then read.
 */
#include "clsCashierSearch.h"

#include "SearchFlow.h"
#include "SearchListings.h"
#include "platform/db/Connection.h"

clsCashierSearch::clsCashierSearch() = default;
clsCashierSearch::~clsCashierSearch() = default;

void clsCashierSearch::Initialize_Classes()
{
    m_records.clear();
}

bool clsCashierSearch::PatientListing(const QString &criteria, int listing)
{
    if (listing < 104 || listing > 106)
        return false;
    return this->listing(criteria, listing);
}

bool clsCashierSearch::SearchListing(const QString &criteria, int listing)
{
    if (listing != 101)
        return false;
    return this->listing(criteria, listing);
}

bool clsCashierSearch::listing(const QString &criteria, int number)
{
    const search::Listing *l = search::FindListing(number);
    if (!l)
        return false;
    // The first search of a listing creates its entry here. Adding others does not move it, so a
    // reference from record() holds until Initialize_Classes clears the map.
    SearchRecord &out = m_records[number];
    return search::Find(m_connection.get(), *l, criteria, QString(), true, m_hospital, out);
}

const SearchRecord &clsCashierSearch::record(int listing) const
{
    static const SearchRecord empty;
    const auto it = m_records.find(listing);
    return it == m_records.end() ? empty : it->second;
}

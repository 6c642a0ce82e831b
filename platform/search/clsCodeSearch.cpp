/*
 * Passes a search to search::Find with the section, mode and caption set beforehand, and keeps one
 * result record per listing number for the accessors to read.
 */
#include "clsCodeSearch.h"

#include "SearchFlow.h"
#include "SearchListings.h"
#include "platform/db/Connection.h"

namespace {

// The listings of this component: the others belong to the patient and revenue search.
bool isCodeListing(int number)
{
    return number < 100;
}

} // namespace

clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;

void clsCodeSearch::Initialize_Classes()
{
    m_records.clear();
}

bool clsCodeSearch::SearchListing(const QString &criteria, int listing)
{
    // FindListing also knows 101 and 104 to 106, so the range test must come first to turn them
    // away here.
    const search::Listing *l = isCodeListing(listing) ? search::FindListing(listing) : nullptr;
    if (!l)
        return false;
    SearchRecord &out = m_records[listing];
    return search::Find(m_connection.get(), *l, criteria, m_otherSectionId, m_searchMode,
                        m_companyName, out);
}

const SearchRecord &clsCodeSearch::record(int listing) const
{
    static const SearchRecord empty;
    const auto it = m_records.find(listing);
    return it == m_records.end() ? empty : it->second;
}

/*
 * Keeps the command rows in the order they were first added and finds them by a linear search on
 * the id, which Add keeps unique.
 */
#include "CommandTable.h"

void CCommandTable::Add(int id, Handler handler, Update update)
{
    for (Entry& e : m_entries) {
        if (e.id == id) {
            e = Entry{id, std::move(handler), std::move(update)};
            return;
        }
    }
    m_entries.append(Entry{id, std::move(handler), std::move(update)});
}

// The pointer leads into m_entries, so it should not be kept across a later Add.
const CCommandTable::Entry* CCommandTable::Find(int id) const
{
    for (const Entry& e : m_entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

QList<int> CCommandTable::Ids() const
{
    QList<int> ids;
    for (const Entry& e : m_entries)
        ids.append(e.id);
    return ids;
}

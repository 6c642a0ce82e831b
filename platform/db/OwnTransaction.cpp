/*
 * Brackets a piece of work between begin and commit, and turns any exception into a rollback and a
 * rethrow.
 */
#include "OwnTransaction.h"

#include "Connection.h"

#include <memory>

namespace db {

void RunInTransaction(Connection &connection, const std::function<void(Connection &)> &work,
                      Connection::Locks locks)
{
    try {
        connection.BeginTrans(locks);
        work(connection);
        connection.CommitTrans();
    } catch (...) {
        // A failed BeginTrans, or a commit that ended the transaction before throwing, may leave
        // nothing to roll back.
        if (connection.InTransaction()) {
            try {
                connection.RollbackTrans();
            } catch (...) {
                // A lost server has ended the transaction already.
            }
        }
        throw;
    }
}

void RunInOwnTransaction(const Connection &like, const std::function<void(Connection &)> &work)
{
    std::unique_ptr<Connection> own = OpenLike(like);
    RunInTransaction(*own, work);
    own->Close();
}

} // namespace db

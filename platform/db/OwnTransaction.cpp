#include "OwnTransaction.h"

#include "Connection.h"

#include <memory>

namespace db {

void RunInOwnTransaction(const Connection &like, const std::function<void(Connection &)> &work)
{
    std::unique_ptr<Connection> own = OpenLike(like);
    try {
        own->BeginTrans();
        work(*own);
        own->CommitTrans();
        own->Close();
    } catch (...) {
        if (own->InTransaction()) {
            try {
                own->RollbackTrans();
            } catch (...) {
                // The connection is dropped below; the server ends the transaction.
            }
        }
        throw;
    }
}

} // namespace db

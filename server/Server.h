#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace server {

// Makes the embedded server available: registers its stored procedures and the
// initializer that creates its tables on every embedded connection (and the demo data
// in a new data folder whose connection string says "Demo=True").
void Install();

void CreateSchema(db::Connection &connection);
void LoadDemoData(db::Connection &connection);

// The INI file (a resource) with the password scrambler's values of the demo data.
QString DemoSecurityFile();

} // namespace server

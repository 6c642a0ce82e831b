/*
 * Opens a demo database in a temporary directory and installs it as the program's shared
 * connection, so that the look-ups under test find it in State(); Open must run before any of
 * them.
 */
#pragma once

// The demo database as the common connection, for the look-ups' tests.

#include "platform/db/Connection.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"

#include <QTemporaryDir>
#include <memory>

struct LookupFixture
{
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> connection;

    void Open()
    {
        server::Install();
        ResetState();
        connection = std::make_shared<db::Connection>();
        connection->Open(
                QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
        State().DbConnection = connection;
        State().HospitalName = QStringLiteral("DEMO GENERAL HOSPITAL");
    }
};

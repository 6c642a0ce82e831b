#pragma once

// A fresh embedded database (no demo rows) and a signed-in user for the services' tests.

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct EmbeddedFixture
{
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> connection;

    void Open()
    {
        server::Install();
        connection = std::make_shared<db::Connection>();
        connection->Open(QStringLiteral("Provider=Embedded;Data Source=%1").arg(dir.path()));
    }

    // Resets the run-time state and signs the employee in on this database, which is also
    // the common connection.
    void SignIn(const QString &employeeCode)
    {
        ResetState();
        auto user = std::make_shared<clsCurrentUser>();
        user->SignInAs(connection, employeeCode);
        State().CurrentUser = user;
        State().DbConnection = connection;
    }

    void Exec(const QString &sql, const QVariantList &params = {})
    {
        connection->Execute(sql, params);
    }
};

#include "platform/db/Connection.h"
#include "platform/settings/InstallationSettings.h"
#include "server/Server.h"
#include "app/state/RuntimeState.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cashier System"));
    server::Install();

    const auto settings = settings::InstallationSettings::Load();
    auto connection = std::make_shared<db::Connection>();
    try {
        connection->Open(settings.ConnectionString());
    } catch (const db::DbError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Cashier System"),
                              QStringLiteral("Cannot open the database.\n%1").arg(e.Description()));
        return 1;
    }
    State().DbConnection = connection;

    db::Recordset rs = connection->Execute(QStringLiteral("select Company from patient_data..tbHospitalInfo"));
    const QString hospital = rs.IsOpen() && !rs.Eof() ? rs.Text(QStringLiteral("Company")) : QString();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvix: ") + hospital);
    auto *label = new QLabel(hospital, &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    return app.exec();
}

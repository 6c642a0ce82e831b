/*
 * Shows one report in a child window, with a menu and with print and export controls around a
 * viewer. The constructor builds the widgets but loads nothing; the first caption triggers the
 * load, which hands State().CurrentReport to the viewer. From then on printing and exporting use
 * the viewer's own report, since the shared slot may hold a later report or none. Print and the
 * menu's exit go through closeWindow(), and closing ends in closeEvent(), which empties that slot.
 * An event filter gives the export panel its keys.
 */
#include "frmReportViewer.h"

#include "CommandGuard.h"
#include "ReportPictures_p.h"

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Display.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WindowKeys.h"
#include "shell/RuntimeState.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The common dialog's filter form "description|pattern|description|pattern" as the
// name filters of a file dialog, and the first pattern's extension.
QStringList nameFilters(const QString &filter, QString *suffix)
{
    // Reads the parts in pairs and ignores an odd last part. "Text|*.txt" gives "Text (*.txt)" and
    // the suffix "txt"; "Microsof Excel (*.xls)|*.xls" already has its pattern in brackets and is
    // kept as it is.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        out.append(description.contains(QLatin1Char('('))
                           ? description
                           : QStringLiteral("%1 (%2)").arg(description, pattern));
        // The emptiness test keeps the first extension found, and mid(2) drops the "*.". A caller
        // that wants the filters alone may pass a null suffix.
        if (suffix && suffix->isEmpty() && pattern.startsWith(QLatin1String("*.")))
            *suffix = pattern.mid(2);
    }
    return out;
}

} // namespace

frmReportViewer::frmReportViewer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportViewer"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const services::detail::ViewerMenu menu = services::detail::MakeViewerMenu(this);
    connect(menu.Exit, &QAction::triggered, this, [this] { closeWindow(); });
    layout->setMenuBar(menu.Bar);

    // The viewer fills the area below the menu; the buttons and the panel lie over it.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    layout->addWidget(m_client, 1);
    auto *clientLayout = new QVBoxLayout(m_client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new report::ReportViewer(m_client);
    m_viewer->setObjectName(QStringLiteral("CRViewer1"));
    clientLayout->addWidget(m_viewer);

    // "&Print" and "&More" sit on the viewer's toolbar, beside its own buttons rather than
    // over them; the panel of export pictures drops down below "&More".
    auto *toolbar = m_viewer->findChild<QToolBar *>(QStringLiteral("tbrViewer"));
    toolbar->addSeparator();
    m_cmdPrint = new QPushButton(QStringLiteral("&Print"), toolbar);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdPrint->setFixedSize(ui::TwipsRect(0, 0, 960, 330).size());
    toolbar->addWidget(m_cmdPrint);
    connect(m_cmdPrint, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdPrint_Click(); }); });

    m_cmdMore = new QPushButton(QStringLiteral("&More"), toolbar);
    m_cmdMore->setObjectName(QStringLiteral("cmdMore"));
    m_cmdMore->setFixedSize(ui::TwipsRect(0, 0, 960, 330).size());
    toolbar->addWidget(m_cmdMore);
    connect(m_cmdMore, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdMore_Click(); }); });

    // A child of m_client that is in no layout, so it floats over the viewer instead of taking
    // space from it. This geometry is provisional: adjustSize() below resets the size and
    // cmdMore_Click() the position.
    m_pctMore = new QFrame(m_client);
    m_pctMore->setObjectName(QStringLiteral("pctMore"));
    m_pctMore->setGeometry(ui::TwipsRect(1860, 780, 3435, 2265));
    m_pctMore->setFrameShape(QFrame::Box);
    m_pctMore->setAutoFillBackground(true);
    QPalette white = m_pctMore->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    m_pctMore->setPalette(white);
    m_pctMore->hide();
    m_pctMore->installEventFilter(this);
    auto *entries = new QVBoxLayout(m_pctMore);
    entries->setContentsMargins(ui::TwipsToPixels(120), ui::TwipsToPixels(120),
                                ui::TwipsToPixels(120), ui::TwipsToPixels(120));

    struct Picture
    {
        const char *name;
        services::detail::ReportPicture picture;
        const char *caption;
        const char *filter;
        int format;
    };
    // The picture beside "Print report without closing ..." exports, as it always has.
    const Picture pictures[] = {
            {"imgPrint", services::detail::ReportPicture::Print,
             "Print report without closing the report window", "Microsof Excel (*.xls)|*.xls",
             report::ExportFormat::Excel8},
            {"imgExcel", services::detail::ReportPicture::Excel,
             "Export Report to Microsoft Excel Document", "Microsof Excel (*.xls)|*.xls",
             report::ExportFormat::Excel8Tabular},
            {"imgRTF", services::detail::ReportPicture::RichText,
             "Export Report to Rich Text Format", "Rich Text Format (*.rtf)|*.rtf",
             report::ExportFormat::RichText},
    };
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSizeF(8.25);
    // Each picture and its label are one entry: a click on either exports, and the keys
    // reach it (arrows, Enter or Space; Escape closes the panel).
    for (const Picture &p : pictures) {
        auto *entry = new QToolButton(m_pctMore);
        entry->setObjectName(QLatin1String(p.name));
        entry->setText(QLatin1String(p.caption));
        entry->setIcon(QIcon(services::detail::PictureOf(p.picture)));
        entry->setIconSize(ui::TwipsRect(0, 0, 480, 480).size());
        entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        entry->setAutoRaise(true);
        entry->setFont(labelFont);
        entry->setFocusPolicy(Qt::StrongFocus);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Copied into the lambda by value, since the table of pictures is local and gone by the
        // time of a click.
        const QString filter = QLatin1String(p.filter);
        const int format = p.format;
        connect(entry, &QToolButton::clicked, this,
                [this, filter, format] { exportTo(filter, format); });
        entry->installEventFilter(this);
        entries->addWidget(entry);
        // The list follows the order of the layout, which makes a step in the index a step up or
        // down on the screen.
        m_entries.append(entry);
    }
    m_pctMore->adjustSize();

    resize(900, 650); // the size when the user restores it
    m_pctMore->raise();
    ui::UseOwnMnemonics(this);
}

frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::SetCaption(const QString &title)
{
    setWindowTitle(title);
    if (!m_loaded) {
        // Set before load() runs, so a load that throws is not tried again by a later caption.
        // ShowGroupTree has to be set before the first caption, because load() passes the flag as
        // it stands then.
        m_loaded = true;
        load();
    }
}

std::shared_ptr<report::Report> frmReportViewer::ShownReport() const
{
    return m_viewer->ReportSource();
}

void frmReportViewer::load()
{
    services::detail::LoadViewer(*m_viewer, State().CurrentReport, m_showGroupTree, m_directPrint);
}

// If PrintReport() throws, closeWindow() is not reached and the window stays open.
void frmReportViewer::cmdPrint_Click()
{
    m_viewer->PrintReport();
    closeWindow();
}

void frmReportViewer::cmdMore_Click()
{
    if (m_pctMore->isVisible()) {
        m_pctMore->hide();
        return;
    }
    // Maps the button's lower left corner into m_client's coordinates at each opening, so the
    // panel follows the button wherever the toolbar has placed it. mapTo() needs m_client to be an
    // ancestor of the button.
    m_pctMore->move(m_cmdMore->mapTo(m_client, QPoint(0, m_cmdMore->height())));
    m_pctMore->show();
    m_pctMore->raise();
    // The event filter sees keys through the widget that has the focus, so the first entry takes
    // it and the arrow keys work at once.
    m_entries.first()->setFocus(Qt::ShortcutFocusReason);
}

void frmReportViewer::exportTo(const QString &filter, int format)
{
    // Stops silently on any error; the window stays open.
    try {
        QString suffix;
        QFileDialog dlgOpen1(this);
        dlgOpen1.setObjectName(QStringLiteral("dlgOpen1"));
        dlgOpen1.setOption(QFileDialog::DontUseNativeDialog);
        // A file that exists is accepted without a question.
        dlgOpen1.setOption(QFileDialog::DontConfirmOverwrite);
        dlgOpen1.setAcceptMode(QFileDialog::AcceptSave);
        dlgOpen1.setFileMode(QFileDialog::AnyFile);
        dlgOpen1.setNameFilters(nameFilters(filter, &suffix));
        // A name typed without an extension gets this one: "cash" becomes "cash.xls" with the
        // Excel filters.
        dlgOpen1.setDefaultSuffix(suffix);
        if (ui::ShowModal(&dlgOpen1) != QDialog::Accepted)
            return;
        const QStringList chosen = dlgOpen1.selectedFiles();
        const std::shared_ptr<report::Report> rpt = ShownReport();
        if (chosen.isEmpty() || chosen.first().isEmpty() || !rpt)
            return;
        // A reference to the report's options, so these values stay there until the next export
        // sets them again.
        report::ExportOptions &options = rpt->ExportOptions();
        options.DestinationType = report::ExportDestination::DiskFile;
        options.FormatType = format;
        options.DiskFileName = chosen.first();
        rpt->Export(false);
    } catch (...) {
    }
}

// Closes the MDI subwindow when there is one, which in turn closes this widget, so closeEvent()
// runs on both paths.
void frmReportViewer::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmReportViewer::closeEvent(QCloseEvent *event)
{
    State().CurrentReport.reset();
    event->accept();
}

bool frmReportViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The cast gives null for the panel, which is not in the list, so the index is -1 there and 0
    // or more for an entry.
    const int at = m_entries.indexOf(qobject_cast<QToolButton *>(watched));
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
        if (at < 0 && watched != m_pctMore)
            break;
        m_pctMore->hide();
        m_cmdMore->setFocus(Qt::ShortcutFocusReason);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (at < 0)
            break;
        // Adding the count before taking the remainder keeps the index from going negative: with
        // three entries, Up from 0 gives (0 - 1 + 3) % 3 = 2 and Down from 2 gives (2 + 1 + 3) % 3
        // = 0.
        m_entries.at((at + (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down ? 1 : -1)
                      + int(m_entries.size()))
                     % int(m_entries.size()))
                ->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (at < 0)
            break;
        m_entries.at(at)->click();
        return true;
    // Space and other keys go on to the entry, which treats Space as a click itself.
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

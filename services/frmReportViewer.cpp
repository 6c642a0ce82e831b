#include "frmReportViewer.h"

#include "CommandGuard.h"
#include "ReportPictures_p.h"

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Display.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The common dialog's filter form "description|pattern|description|pattern" as the
// name filters of a file dialog, and the first pattern's extension.
QStringList nameFilters(const QString &filter, QString *suffix)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        out.append(description.contains(QLatin1Char('('))
                           ? description
                           : QStringLiteral("%1 (%2)").arg(description, pattern));
        if (suffix && suffix->isEmpty() && pattern.startsWith(QLatin1String("*.")))
            *suffix = pattern.mid(2);
    }
    return out;
}

const char *const PictureFormat = "cashierExportFormat";
const char *const PictureFilter = "cashierExportFilter";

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

    m_cmdPrint = new QPushButton(QStringLiteral("&Print"), m_client);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdPrint->setGeometry(ui::TwipsRect(900, 435, 960, 330));
    connect(m_cmdPrint, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdPrint_Click(); }); });

    m_cmdMore = new QPushButton(QStringLiteral("&More"), m_client);
    m_cmdMore->setObjectName(QStringLiteral("cmdMore"));
    m_cmdMore->setGeometry(ui::TwipsRect(1860, 435, 960, 330));
    connect(m_cmdMore, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdMore_Click(); }); });

    m_pctMore = new QFrame(m_client);
    m_pctMore->setObjectName(QStringLiteral("pctMore"));
    m_pctMore->setGeometry(ui::TwipsRect(1860, 780, 3435, 2265));
    m_pctMore->setFrameShape(QFrame::Box);
    m_pctMore->setAutoFillBackground(true);
    QPalette white = m_pctMore->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_pctMore->setPalette(white);
    m_pctMore->hide();

    struct Picture
    {
        const char *name;
        const char *labelName;
        services::detail::ReportPicture picture;
        const char *caption;
        const char *filter;
        int format;
    };
    // The picture beside "Print report without closing ..." exports, as it always has.
    const Picture pictures[] = {
            {"imgPrint", "lblPrint", services::detail::ReportPicture::Print,
             "Print report without closing the report window", "Microsof Excel (*.xls)|*.xls",
             report::ExportFormat::Excel8},
            {"imgExcel", "lblExcel", services::detail::ReportPicture::Excel,
             "Export Report to Microsoft Excel Document", "Microsof Excel (*.xls)|*.xls",
             report::ExportFormat::Excel8Tabular},
            {"imgRTF", "lblRTF", services::detail::ReportPicture::RichText,
             "Export Report to Rich Text Format", "Rich Text Format (*.rtf)|*.rtf",
             report::ExportFormat::RichText},
    };
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSizeF(8.25);
    int top = 180;
    for (const Picture &p : pictures) {
        auto *image = new QLabel(m_pctMore);
        image->setObjectName(QLatin1String(p.name));
        image->setPixmap(services::detail::PictureOf(p.picture));
        image->setGeometry(ui::TwipsRect(180, top, 480, 480));
        image->setCursor(Qt::PointingHandCursor);
        image->setProperty(PictureFormat, p.format);
        image->setProperty(PictureFilter, QLatin1String(p.filter));
        image->installEventFilter(this);

        auto *label = new QLabel(QLatin1String(p.caption), m_pctMore);
        label->setObjectName(QLatin1String(p.labelName));
        label->setFont(labelFont);
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setGeometry(ui::TwipsRect(780, top, 2520, 480));
        top += 690;
    }

    resize(900, 650); // the size when the user restores it
    m_cmdPrint->raise();
    m_cmdMore->raise();
    m_pctMore->raise();
}

frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::SetCaption(const QString &title)
{
    setWindowTitle(title);
    if (!m_loaded) {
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

void frmReportViewer::cmdPrint_Click()
{
    m_viewer->PrintReport();
    closeWindow();
}

void frmReportViewer::cmdMore_Click()
{
    m_pctMore->setVisible(!m_pctMore->isVisible());
}

void frmReportViewer::exportTo(const QString &filter, int format)
{
    // Stops silently on any error; the window stays open.
    try {
        QString suffix;
        QFileDialog dlgOpen1(this);
        dlgOpen1.setObjectName(QStringLiteral("dlgOpen1"));
        dlgOpen1.setOption(QFileDialog::DontUseNativeDialog);
        dlgOpen1.setOption(QFileDialog::DontConfirmOverwrite);
        dlgOpen1.setAcceptMode(QFileDialog::AcceptSave);
        dlgOpen1.setFileMode(QFileDialog::AnyFile);
        dlgOpen1.setNameFilters(nameFilters(filter, &suffix));
        dlgOpen1.setDefaultSuffix(suffix);
        if (ui::ShowModal(&dlgOpen1) != QDialog::Accepted)
            return;
        const QStringList chosen = dlgOpen1.selectedFiles();
        const std::shared_ptr<report::Report> rpt = ShownReport();
        if (chosen.isEmpty() || chosen.first().isEmpty() || !rpt)
            return;
        report::ExportOptions &options = rpt->ExportOptions();
        options.DestinationType = report::ExportDestination::DiskFile;
        options.FormatType = format;
        options.DiskFileName = chosen.first();
        rpt->Export(false);
    } catch (...) {
    }
}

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
    if (event->type() == QEvent::MouseButtonRelease && watched->parent() == m_pctMore
        && watched->property(PictureFormat).isValid()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            exportTo(watched->property(PictureFilter).toString(),
                     watched->property(PictureFormat).toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Shows an HTML help text in a window, with the keywords of its own index listed beside it.
 * ShowContents and ShowIndex both go through open, which finds or creates the owner's viewer and
 * has load read the file. load turns the links behind the index anchor into m_index and fills the
 * list from it, so row i of the list and entry i of m_index belong together. Typing only moves the
 * selection; choosing a keyword or clicking a link ends in showTopic, which scrolls and remembers
 * the anchor.
 */
#include "HelpViewer.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The anchor of the contents page and the one that starts the keyword index.
const QString ContentsAnchor = QStringLiteral("contents");
const QString IndexAnchor = QStringLiteral("index");
} // namespace

// Qt::Window makes this a top-level window although it has a parent; the parent still deletes it.
HelpViewer::HelpViewer(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(settings::ApplicationTitle() + QStringLiteral(" Help"));
    resize(820, 560);

    auto *side = new QWidget;
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto *prompt = new QLabel(QStringLiteral("&Type the first letters of a keyword:"));
    txtKeyword = new QLineEdit;
    txtKeyword->setObjectName(QStringLiteral("txtKeyword"));
    prompt->setBuddy(txtKeyword);
    lstKeywords = new QListWidget;
    lstKeywords->setObjectName(QStringLiteral("lstKeywords"));
    sideLayout->addWidget(prompt);
    sideLayout->addWidget(txtKeyword);
    sideLayout->addWidget(lstKeywords);

    txtHelp = new QTextBrowser;
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Links are topics of the same file; nothing is fetched from elsewhere.
    txtHelp->setOpenLinks(false);

    auto *splitter = new QSplitter;
    splitter->addWidget(side);
    splitter->addWidget(txtHelp);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    connect(txtKeyword, &QLineEdit::textEdited, this, &HelpViewer::findKeyword);
    // Enter opens the current row even when the typed text matches nothing, because findKeyword
    // then leaves the earlier selection.
    connect(txtKeyword, &QLineEdit::returnPressed, this,
            [this] { keywordChosen(lstKeywords->currentItem()); });
    connect(lstKeywords, &QListWidget::itemActivated, this, &HelpViewer::keywordChosen);
    connect(lstKeywords, &QListWidget::itemClicked, this, &HelpViewer::keywordChosen);
    connect(txtHelp, &QTextBrowser::anchorClicked, this, &HelpViewer::linkClicked);
}

HelpViewer *HelpViewer::open(QWidget *owner, const QString &helpFile)
{
    // Only direct children are searched, so the viewer of a nested widget is not taken for this
    // owner's. A null owner gets a new viewer.
    HelpViewer *viewer = owner
            ? owner->findChild<HelpViewer *>(QString(), Qt::FindDirectChildrenOnly)
            : nullptr;
    const bool created = !viewer;
    if (created)
        viewer = new HelpViewer(owner);
    if (!viewer->load(helpFile)) {
        // An older viewer survives a failed load with its previous text, since load changes
        // nothing until the file is open.
        if (created)
            delete viewer;
        return nullptr;
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

bool HelpViewer::ShowContents(QWidget *owner, const QString &helpFile)
{
    HelpViewer *viewer = open(owner, helpFile);
    if (!viewer)
        return false;
    viewer->showTopic(ContentsAnchor);
    viewer->txtHelp->setFocus();
    return true;
}

bool HelpViewer::ShowIndex(QWidget *owner, const QString &helpFile, const QString &keyword)
{
    HelpViewer *viewer = open(owner, helpFile);
    if (!viewer)
        return false;
    viewer->txtKeyword->setText(keyword);
    // setText does not emit textEdited, so the search has to be called here.
    viewer->findKeyword(keyword);
    viewer->txtKeyword->setFocus();
    return true;
}

bool HelpViewer::load(const QString &helpFile)
{
    // The file is not read again while it is the current one and gave keywords; a changed file on
    // disk is therefore not noticed.
    if (m_file == helpFile && !m_index.isEmpty())
        return true;
    QFile file(helpFile);
    if (helpFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ui::MsgBox(QStringLiteral("The help file \"%1\" cannot be read.").arg(helpFile),
                   ui::OKOnly | ui::Exclamation);
        return false;
    }
    txtHelp->setHtml(QString::fromUtf8(file.readAll()));
    m_file = helpFile;

    // The index: the links that follow the index anchor.
    m_index.clear();
    lstKeywords->clear();
    bool inIndex = false;
    for (QTextBlock block = txtHelp->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // The fragment that carries the index anchor is not an entry itself. From there to the
            // end of the text each link within the file is one: " Refunds " with the target
            // "#refunds" gives the pair "Refunds", "refunds".
            if (format.anchorNames().contains(IndexAnchor))
                inIndex = true;
            else if (inIndex && format.isAnchor()
                     && format.anchorHref().startsWith(QLatin1Char('#')))
                m_index.append({fragment.text().trimmed(), format.anchorHref().mid(1)});
        }
    }
    // Keep this order and do not sort the list: keywordChosen uses the row as the position in
    // m_index.
    for (const auto &entry : m_index)
        lstKeywords->addItem(entry.first);
    return true;
}

QStringList HelpViewer::Keywords() const
{
    QStringList keywords;
    for (const auto &entry : m_index)
        keywords << entry.first;
    return keywords;
}

void HelpViewer::showTopic(const QString &anchor)
{
    // Holds the anchor asked for, whether or not the text contains it.
    m_topic = anchor;
    txtHelp->scrollToAnchor(anchor);
}

void HelpViewer::findKeyword(const QString &text)
{
    // An empty text matches the first keyword, as every string starts with the empty one.
    const QString wanted = text.trimmed();
    for (int i = 0; i < lstKeywords->count(); ++i) {
        if (lstKeywords->item(i)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            lstKeywords->setCurrentRow(i);
            lstKeywords->scrollToItem(lstKeywords->item(i));
            return;
        }
    }
}

void HelpViewer::keywordChosen(QListWidgetItem *item)
{
    // Enter in the keyword box passes null when no row is current.
    if (!item)
        return;
    const int row = lstKeywords->row(item);
    if (row >= 0 && row < m_index.size())
        showTopic(m_index.at(row).second);
}

void HelpViewer::linkClicked(const QUrl &url)
{
    // Accepts a bare "#name" only; a link with a scheme or a path does nothing.
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
        showTopic(url.fragment());
}

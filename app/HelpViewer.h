#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;
class QUrl;

// The help viewer: the help file (HTML text) with its keyword index beside it. One viewer
// per owner window, a window of its own that lives as long as the owner.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    // Shows the owner's viewer on the help file at its contents page. False when the file
    // cannot be read; a message says so.
    static bool ShowContents(QWidget *owner, const QString &helpFile);
    // The same at the keyword index: the keyword box holds `keyword` and has the focus, and
    // the first keyword that begins with it is selected.
    static bool ShowIndex(QWidget *owner, const QString &helpFile, const QString &keyword);

    // The keyword index of the file, in the file's order.
    QStringList Keywords() const;
    // The topic (anchor) shown last: "contents" or the anchor of a keyword.
    QString CurrentTopic() const { return m_topic; }

private:
    explicit HelpViewer(QWidget *owner);
    static HelpViewer *open(QWidget *owner, const QString &helpFile);
    bool load(const QString &helpFile);
    void showTopic(const QString &anchor);
    void findKeyword(const QString &text);
    void keywordChosen(QListWidgetItem *item);
    void linkClicked(const QUrl &url);

    QTextBrowser *txtHelp = nullptr;
    QLineEdit *txtKeyword = nullptr;
    QListWidget *lstKeywords = nullptr;
    QString m_file;
    QString m_topic;
    QList<QPair<QString, QString>> m_index; // keyword, anchor
};

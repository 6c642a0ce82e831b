#pragma once

#include "Document.h"

#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class Report;

// Shows a rendered report a page at a time: its own toolbar (first, previous, next and
// last page, the page number, zoom, the group tree switch and Print) and, when
// enabled, the group tree (the group headers; a click shows the header's page).
class ReportViewer : public QWidget
{
    Q_OBJECT

public:
    enum ZoomLevel { PageWidth = 1, WholePage = 2 }; // other values are percentages

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // The report shown; the viewer keeps it alive while it shows it.
    void SetReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> ReportSource() const { return m_report; }

    void SetZoom(int level);
    int Zoom() const { return m_zoom; }
    void SetEnableGroupTree(bool enable);
    bool EnableGroupTree() const { return m_enableTree; }
    void SetDisplayGroupTree(bool display);
    bool DisplayGroupTree() const { return m_displayTree; }

    // Renders the report and shows its first page. Raises ReportError when the report
    // cannot be rendered.
    void ViewReport();
    // The print command: the print dialog, then the print. False when cancelled.
    bool PrintReport();

    // Every page break is found for it (the viewer finds them after showing the first page).
    int PageCount();
    int CurrentPage() const { return m_page + 1; } // from 1
    void ShowPage(int page); // from 1
    // Every page of the document shown, laid out (the viewer itself lays out only the
    // pages it shows).
    const Document &RenderedDocument() const;
    // The picture of the page on screen, at the zoom in force.
    QImage CurrentPageImage() const { return m_image; }

signals:
    void PageChanged(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void renderPage();
    void updateControls();
    void fillGroupTree();
    void printClicked();
    double pixelsPerPoint() const;
    void findMorePages();
    void countKnown();

    std::shared_ptr<Report> m_report;
    Document m_doc;
    mutable std::unique_ptr<Document> m_full;
    int m_page = 0;
    bool m_countShown = false; // the page count is known and shown
    QTimer *m_finder = nullptr; // finds the page breaks after the first page shows
    int m_zoom = PageWidth;
    bool m_enableTree = false;
    bool m_displayTree = false;
    QImage m_image;

    QToolBar *m_toolbar = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_print = nullptr;
    QAction *m_tree = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeWidget *m_groupTree = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_canvas = nullptr;
};

} // namespace report

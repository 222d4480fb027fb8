/*
 * A help window with the topic list at the left and the rendered topic at the right, and the Help
 * service that owns one such window. setHelpFile fills the list and tags each row with its topic
 * id; showTopic renders a topic as HTML and selects its row with the list's signals blocked.
 * Picking a row (onRowChanged) and clicking a "topic:" link (onAnchor) both lead back into
 * showTopic. ViewerHelp loads the file on every call, creates the window on first use, reparents
 * it under an active modal dialog and centres it over the asking window when it is not already
 * shown.
 */
#include "platform/widgets/HelpViewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>

namespace platform {

namespace {

// The scheme render writes into links for list items that name another topic; onAnchor follows
// only this scheme.
const char* const kTopicScheme = "topic";

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Closing deletes the window, so ViewerHelp's QPointer turns null and its next call makes a
    // new viewer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* splitter = new QSplitter(this);
    list_ = new QListWidget(splitter);
    list_->setAccessibleName(QStringLiteral("Help topics"));
    text_ = new QTextBrowser(splitter);
    text_->setAccessibleName(QStringLiteral("Help text"));
    text_->setReadOnly(true);
    // The browser does not follow links itself; anchorClicked goes to onAnchor instead.
    text_->setOpenLinks(false);
    splitter->addWidget(list_);
    splitter->addWidget(text_);
    // Extra width is shared 1:3 between the list and the text.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(760, 520);

    connect(list_, &QListWidget::currentRowChanged, this, &HelpViewer::onRowChanged);
    connect(text_, &QTextBrowser::anchorClicked, this, &HelpViewer::onAnchor);
}

void HelpViewer::setHelpFile(const HelpFile& file) {
    file_ = file;
    hasFile_ = true;
    currentId_ = -1;
    // Without the blocker, clearing and filling the list would emit currentRowChanged and show
    // topics half-way through the fill.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const HelpTopic& t : file_.topics()) {
        auto* item = new QListWidgetItem(t.title, list_);
        // Rows are matched by this id, not by position.
        item->setData(Qt::UserRole, t.id);
    }
    setWindowTitle(file_.contents().title);
}

void HelpViewer::showTopic(int id) {
    if (!hasFile_) return;
    // An unknown id gives the contents. Selecting by topic.id rather than id marks the row of what
    // is actually shown.
    const HelpTopic& topic = file_.topicOrContents(id);
    render(topic);
    // Blocked so that setCurrentRow does not come back through onRowChanged and render again.
    const QSignalBlocker block(list_);
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->data(Qt::UserRole).toInt() == topic.id) list_->setCurrentRow(row);
}

void HelpViewer::render(const HelpTopic& topic) {
    currentId_ = topic.id;
    const QString contentsTitle = file_.contents().title;
    // Example: the contents page is titled with its own title alone; another topic becomes
    // "Contents title - Topic title".
    setWindowTitle(topic.id == file_.contents().id ? contentsTitle
                                                   : contentsTitle + QStringLiteral(" - ") + topic.title);

    // List items that name another topic become links to it (the contents page lists them).
    auto linkFor = [this](const QString& text) -> int {
        // The first topic whose title matches without regard to case wins.
        for (const HelpTopic& t : file_.topics())
            if (t.title.compare(text, Qt::CaseInsensitive) == 0) return t.id;
        return -1;
    };

    QString html = QStringLiteral("<h2>") + topic.title.toHtmlEscaped() + QStringLiteral("</h2>");
    bool inList = false;
    for (const HelpParagraph& p : topic.paragraphs) {
        // A run of list paragraphs shares one <ul>: p, li, li, p gives
        // <p/><ul><li/><li/></ul><p/>.
        if (p.listItem && !inList) html += QStringLiteral("<ul>");
        if (!p.listItem && inList) html += QStringLiteral("</ul>");
        inList = p.listItem;
        if (p.listItem) {
            const int target = linkFor(p.text);
            // A list item naming the shown topic itself stays plain text.
            if (target >= 0 && target != topic.id)
                html += QStringLiteral("<li><a href=\"%1:%2\">%3</a></li>")
                            .arg(QLatin1String(kTopicScheme))
                            .arg(target)
                            .arg(p.text.toHtmlEscaped());
            else
                html += QStringLiteral("<li>") + p.text.toHtmlEscaped() + QStringLiteral("</li>");
        } else {
            html += QStringLiteral("<p>") + p.text.toHtmlEscaped() + QStringLiteral("</p>");
        }
    }
    // Closes a list the topic ends with.
    if (inList) html += QStringLiteral("</ul>");
    text_->setHtml(html);
}

void HelpViewer::onRowChanged(int row) {
    // Row -1 comes when the list is cleared or empty.
    if (row < 0 || row >= list_->count()) return;
    showTopic(list_->item(row)->data(Qt::UserRole).toInt());
}

void HelpViewer::onAnchor(const QUrl& url) {
    if (url.scheme() != QLatin1String(kTopicScheme)) return;
    bool ok = false;
    // For "topic:12" the path is "12"; a path that is not a number is ignored.
    const int id = url.path().toInt(&ok);
    if (ok) showTopic(id);
}

void HelpViewer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

QString HelpViewer::currentText() const { return text_->toPlainText(); }

QStringList HelpViewer::topicTitles() const {
    QStringList titles;
    for (int row = 0; row < list_->count(); ++row) titles << list_->item(row)->text();
    return titles;
}

ViewerHelp::~ViewerHelp() {
    // A service outliving the application (a static at program exit) must not touch widgets.
    if (QCoreApplication::instance()) delete viewer_.data();
}

// Example: with an area of 1920 px wide, a 760 px viewer centred at left 1500 moves to left 1160
// so its right edge stays on screen. A viewer larger than the area is aligned to the area's
// top-left.
void ViewerHelp::placeOver(QWidget& viewer, const QWidget& asker) {
    const QRect over = asker.frameGeometry();
    QRect placed(QPoint(0, 0), viewer.size());
    placed.moveCenter(over.center());
    if (const QScreen* screen = asker.screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
        placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    }
    viewer.move(placed.topLeft());
}

bool ViewerHelp::showHelp(const QString& helpFile, int contextId) {
    const std::optional<HelpFile> file = HelpFile::load(helpFile);
    // A file that fails to load returns false before any window is made or changed.
    if (!file) return false;
    if (!viewer_) viewer_ = new HelpViewer;
    // Help asked for inside a modal dialog (the spelling dialog's Help) opens over that
    // dialog, where it can be read and used; otherwise it is a window of its own.
    QWidget* owner = QApplication::activeModalWidget();
    // The viewer is never made its own parent.
    if (owner == viewer_) owner = nullptr;
    // The window that asked, over which the viewer opens (not at the screen's corner).
    QWidget* asker = owner ? owner : QApplication::activeWindow();
    if (asker == viewer_) asker = nullptr;
    // After reparenting, the viewer counts as not shown, so it is placed over the asker again
    // below.
    if (viewer_->parentWidget() != owner) {
        const bool wasShown = viewer_->isVisible();
        viewer_->setParent(owner, Qt::Window);
        if (wasShown) viewer_->hide();
    }
    viewer_->setHelpFile(*file);
    viewer_->showTopic(contextId);
    // Only a window being shown anew is placed; an open one the user has moved stays where it is.
    if (asker && !viewer_->isVisible()) placeOver(*viewer_, *asker);
    viewer_->show();
    viewer_->raise();
    // An existing window is brought to the front and given the focus.
    viewer_->activateWindow();
    return true;
}

std::unique_ptr<Help> makeViewerHelp() { return std::make_unique<ViewerHelp>(); }

}  // namespace platform

// The Qt pieces a grid is made of: the table view, the cell editor, the delegate that paints a
// cell, the filter that turns the view's mouse and keys into the grid's events, and the small
// helpers they share. Only the grid's own files (Grid*.cpp) include it.
#pragma once

#include "platform/widgets/Grid.h"

#include <cmath>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace platform {

constexpr int RawTextRole = Qt::UserRole;        // header items: the text as stored
constexpr int CellColorRole = Qt::UserRole + 1;  // a cell's own back colour (Color)

// What a cell shows for a stored text: CR LF, CR and LF all become line breaks.
inline QString displayForm(const QString& raw) {
    QString s = raw;
    s.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    s.replace(QLatin1Char('\r'), QChar::LineSeparator);
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return s;
}

// Header views draw their own text; they get plain newlines.
inline QString headerForm(const QString& raw) {
    QString s = raw;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

inline bool isNumber(const QString& s, double* v) {
    bool ok = false;
    double d = s.trimmed().toDouble(&ok);
    if (ok && v) *v = d;
    return ok && !s.trimmed().isEmpty();
}

inline int shiftOfModifiers(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= ShiftState::Shift;
    if (m & Qt::ControlModifier) s |= ShiftState::Ctrl;
    if (m & Qt::AltModifier) s |= ShiftState::Alt;
    return s;
}

inline int buttonOf(Qt::MouseButton b) {
    return b == Qt::RightButton ? Mouse::Right : b == Qt::MiddleButton ? Mouse::Middle : Mouse::Left;
}

// Keeps typing within the limit without cutting a longer text the cell already held.
class LengthValidator : public QValidator {
public:
    explicit LengthValidator(QObject* parent) : QValidator(parent) {}
    int limit = 0;
    State validate(QString& input, int&) const override {
        return (limit <= 0 || input.size() <= limit) ? Acceptable : Invalid;
    }
};

// A header that holds the extent the grid gives its fixed row or column.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {}
    int extent = -1;  // pixels; -1: Qt's own
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        if (extent < 0) return s;
        if (orientation() == Qt::Horizontal) s.setHeight(extent);
        else
            s.setWidth(extent);
        return s;
    }
};

// ---- the Qt pieces ---------------------------------------------------------------------------

class GridView : public QTableWidget {
public:
    GridView(Grid& g, QWidget* parent) : QTableWidget(parent), grid_(g) {}
    void refreshGeometries() { updateGeometries(); }

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            // The grid's back colour, then the wallpaper, under every cell without a colour
            // of its own.
            QPainter p(viewport());
            p.fillRect(viewport()->rect(), toQColor(grid_.backColor()));
            const QImage& img = grid_.wallPaper_;
            if (!img.isNull()) {
                if (grid_.wallPaperMode_ == Grid::WallPaperStretch) p.drawImage(viewport()->rect(), img);
                else
                    p.drawTiledPixmap(viewport()->rect(), QPixmap::fromImage(img));
            }
        }
        QTableWidget::paintEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // The form has seen the key already; here the grid reacts as to a typed key.
        const QString t = e->text();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (e->key() == Qt::Key_F2) {
            grid_.editCell();
            return;
        }
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool space = e->key() == Qt::Key_Space && grid_.editable_ == Grid::EditNone;
        if ((enter || space) && plain && !(e->modifiers() & Qt::ShiftModifier)) {
            grid_.keyClickCurrentCell();
            return;
        }
        if (plain && t.size() == 1 && t[0].isPrint()) {
            if (grid_.editable_ != Grid::EditNone && grid_.isBodyCell(grid_.row_, grid_.col_)) grid_.startEdit(t, true);
            return;  // no jumping to rows by their first letter
        }
        QTableWidget::keyPressEvent(e);
    }

private:
    Grid& grid_;
};

class GridEditor : public QLineEdit {
public:
    GridEditor(Grid& g, QWidget* parent) : QLineEdit(parent), grid_(g) {
        validator_ = new LengthValidator(this);
        setValidator(validator_);
        setFrame(false);
        setContextMenuPolicy(Qt::NoContextMenu);
        hide();
    }
    LengthValidator* validator_;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: grid_.commitEdit(); return;
        case Qt::Key_Escape: grid_.cancelEdit(); return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int step = e->key() == Qt::Key_Up ? -1 : 1;
            grid_.commitEdit();
            const int r = grid_.row_ + step;
            if (r >= grid_.fixedRows_ && r < grid_.rows_) grid_.setRow(r);
            return;
        }
        default: QLineEdit::keyPressEvent(e);
        }
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        // A message box or menu over the window leaves the edit open, as the focus comes back.
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
        QWidget* now = QApplication::focusWidget();
        if (grid_.editing_ && !grid_.finishing_) grid_.commitEdit();
        // Focus leaving the grid from its editor is the grid losing the focus.
        if (now && now != grid_.view_ && !grid_.view_->isAncestorOf(now) && grid_.onLostFocus) grid_.onLostFocus();
    }

private:
    Grid& grid_;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(Grid& g, QObject* parent) : QStyledItemDelegate(parent), grid_(g) {}
    QString displayText(const QVariant& value, const QLocale&) const override { return displayForm(value.toString()); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row() + grid_.fixedRows_;
        const int col = index.column() + grid_.fixedCols_;
        option->displayAlignment = grid_.qtAlignment(row, col, index.data(Qt::DisplayRole).toString());
        if (grid_.wordWrap_) option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
        // A one-line cell too narrow for its text ends it with "..." instead of cutting it off
        // at both edges (a centred text) or mid-letter.
        option->textElideMode = grid_.wordWrap_ ? Qt::ElideNone : Qt::ElideRight;
        if (grid_.highlight_ == Grid::Highlight::WithFocus && !grid_.view_->hasFocus())
            option->state &= ~QStyle::State_Selected;
    }

private:
    Grid& grid_;
};

// Mouse on the cells and headings, and the focus moving between the grid and its editor.
class GridFilter : public QObject {
public:
    GridFilter(Grid& g, QObject* parent) : QObject(parent), grid_(g) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        GridView* v = grid_.view_;
        if (watched == v) {
            switch (e->type()) {
            // Mouse events reach the table only when a part ignored them; the cells and
            // headings have raised their events already.
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: return true;
            case QEvent::FocusIn:
                if (returningFromEditor_) {
                    returningFromEditor_ = false;
                    return true;
                }
                return false;
            case QEvent::FocusOut: {
                QWidget* now = QApplication::focusWidget();
                if (now && v->isAncestorOf(now)) return true;  // into the cell editor
                return false;
            }
            default: return false;
            }
        }
        if (watched == grid_.editor_ && e->type() == QEvent::FocusOut) {
            QWidget* now = QApplication::focusWidget();
            if (now == v) returningFromEditor_ = true;
            return false;
        }
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease &&
            e->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        auto* w = static_cast<QWidget*>(watched);
        const QPoint local = me->position().toPoint();
        const QPoint inGrid = w->mapTo(v, local);
        int row = -1, col = -1;
        if (watched == v->viewport()) {
            const QModelIndex idx = v->indexAt(local);
            if (idx.isValid()) {
                row = idx.row() + grid_.fixedRows_;
                col = idx.column() + grid_.fixedCols_;
            }
        } else if (watched == v->horizontalHeader()->viewport()) {
            const int section = v->horizontalHeader()->logicalIndexAt(local);
            if (section >= 0) {
                row = 0;
                col = section + grid_.fixedCols_;
            }
        } else if (watched == v->verticalHeader()->viewport()) {
            const int section = v->verticalHeader()->logicalIndexAt(local);
            if (section >= 0) {
                row = section + grid_.fixedRows_;
                col = 0;
            }
        } else {
            return false;
        }
        const int button = buttonOf(me->button());
        const int shift = shiftOfModifiers(me->modifiers());
        const int x = pixelsToTwipsX(inGrid.x());
        const int y = pixelsToTwipsY(inGrid.y());
        if (e->type() == QEvent::MouseButtonPress) {
            grid_.cellPress(row, col, button, shift, x, y);
            // Qt moves the current cell only for the left button on a body cell; the grid
            // has done that already.
            if (v->isEnabled() && !v->hasFocus() && grid_.enabled()) v->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            grid_.afterDoubleClick_ = true;
            if (grid_.onDblClick) grid_.onDblClick();
            return true;
        }
        grid_.cellRelease(row, col, button, shift, x, y);
        return true;
    }

private:
    Grid& grid_;
    bool returningFromEditor_ = false;
};

struct Grid::Snapshot {
    int rows = 0, cols = 0;
    std::vector<QString> texts;
    std::vector<std::pair<bool, Color>> colors;
    std::vector<int> rowTwips;
};

}  // namespace platform

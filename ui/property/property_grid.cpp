/*
 * Shows a scrolled two-column list of captions and editors bound to the current record of a
 * dataset. Categories and rows are appended in order, and each row's index in m_rows is what the
 * tab order, the chosen lambdas and the key handling use. The grid filters every editor widget.
 * Enter, Tab and focus loss go through accept, which writes the editor's value into the dataset
 * field, putting the dataset in edit state first and, with m_postEachValue, posting and
 * refreshing. A refused value goes through refuse, which reports it and puts the focus back.
 * Dataset signals reload the editors, and a change to the current record keeps what the user is
 * still typing.
 */
#include "ui/property/property_grid.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "ui/messages.h"
#include "ui/property/property_editor.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pelvo::ui {

namespace {

// The rows' area: a grid of caption and editor, with a line under every row as the
// designed grids have.
class RuledBody : public QWidget {
public:
    // The trailing stretch keeps the rows packed at the top when the scroll area is taller than
    // they are.
    explicit RuledBody(QWidget *parent) : QWidget(parent), m_rows(new QGridLayout)
    {
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setHorizontalSpacing(0);
        m_rows->setVerticalSpacing(1);
        m_rows->setColumnStretch(1, 1);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addLayout(m_rows);
        layout->addStretch();
    }

    QGridLayout *rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        for (int r = 0; r < m_rows->rowCount(); ++r) {
            // One line under each layout row. Rows whose column-0 cell has no height get none.
            const QRect cell = m_rows->cellRect(r, 0);
            if (cell.height() > 0)
                painter.drawLine(0, cell.bottom() + 1, width(), cell.bottom() + 1);
        }
    }

private:
    QGridLayout *m_rows;
};

// Bold and blue in the text roles that line edits, combo boxes, check boxes and labels each draw
// with.
void emphasize(QWidget *widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, Qt::blue);
    widget->setPalette(palette);
}

} // namespace

// m_layout is read from m_body while initializing, so m_body must be declared before m_layout in
// the class.
PropertyGrid::PropertyGrid(QWidget *parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_body(new RuledBody(m_scroll)),
      m_layout(static_cast<RuledBody *>(m_body)->rows()), m_captionColor(palette().color(QPalette::Button))
{
    m_scroll->setWidget(m_body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // Nothing to edit until a dataset is given.
    m_body->setEnabled(false);
}

void PropertyGrid::setDataset(db::Dataset *dataset)
{
    // Drops every connection from the old dataset to this grid, including the lambdas below.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_body->setEnabled(dataset != nullptr);
    if (dataset) {
        // A reset may reopen the dataset with other columns, so the lengths are applied again
        // before the values.
        connect(dataset, &db::Dataset::reset, this, [this] {
            applyFieldLengths();
            reload(false);
        });
        connect(dataset, &db::Dataset::currentRowChanged, this, [this] { reload(false); });
        // Only a change to the current record matters. It keeps pending edits, so a refresh does
        // not wipe out what the user is typing.
        connect(dataset, &db::Dataset::rowChanged, this, [this](int row) {
            if (m_dataset && row == m_dataset->currentRow())
                reload(true);
        });
    }
    // Also runs for a null dataset, leaving every editor with no limit and a null value.
    applyFieldLengths();
    reload(false);
}

db::Dataset *PropertyGrid::dataset() const { return m_dataset; }

void PropertyGrid::addCategory(const QString &caption)
{
    auto *label = new QLabel(caption, m_body);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    styleCaption(label, true);
    m_categories.push_back(label);
    // Spans both columns and takes a layout row of its own. m_layoutRows counts layout rows, while
    // m_rows counts only editors.
    m_layout->addWidget(label, m_layoutRows++, 0, 1, 2);
}

void PropertyGrid::addRow(const PropertyRow &row)
{
    auto *caption = new QLabel(row.shownCaption(), m_body);
    caption->setFixedWidth(m_captionWidth);
    styleCaption(caption, false);
    PropertyEditor *editor = makePropertyEditor(row, m_body);
    QWidget *widget = editor->widget();
    caption->setBuddy(widget);
    m_layout->addWidget(caption, m_layoutRows, 0);
    m_layout->addWidget(widget, m_layoutRows, 1);
    ++m_layoutRows;
    if (row.boldBlue)
        emphasize(widget);
    if (row.hidden) {
        caption->hide();
        widget->hide();
    }

    // Rows are only appended, so this index stays valid for the lambda and the tab order.
    const int index = int(m_rows.size());
    m_rows.push_back({editor, caption});
    // Each walkable row follows the nearest walkable row before it in the tab order. Read-only and
    // hidden rows are skipped.
    if (isWalkable(index)) {
        const int previous = nextWalkable(index, -1);
        if (previous >= 0)
            setTabOrder(m_rows[size_t(previous)].editor->widget(), widget);
    }
    widget->installEventFilter(this);
    connect(editor, &PropertyEditor::chosen, this, [this, index] { accept(index, false); });
    // The length is set before the first display, so the editor limits its text from the start.
    editor->setFieldLength(fieldLength(row.field));
    editor->display(fieldValue(row.field));
}

void PropertyGrid::setCaptionWidth(int pixels)
{
    m_captionWidth = pixels;
    for (const Row &row : m_rows)
        row.caption->setFixedWidth(pixels);
}

void PropertyGrid::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    for (const Row &row : m_rows)
        styleCaption(row.caption, false);
    for (QLabel *category : m_categories)
        styleCaption(category, true);
}

void PropertyGrid::styleCaption(QLabel *caption, bool category) const
{
    caption->setContentsMargins(4, 2, 4, 2);
    caption->setAutoFillBackground(true);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::Window, category ? m_captionColor.darker(110) : m_captionColor);
    caption->setPalette(palette);
}

// Matched without regard to case. The first matching row wins, and nullptr means no row has that
// field.
QWidget *PropertyGrid::editor(const QString &field) const
{
    for (const Row &row : m_rows) {
        if (row.editor->row().field.compare(field, Qt::CaseInsensitive) == 0)
            return row.editor->widget();
    }
    return nullptr;
}

void PropertyGrid::focusFirstEditor()
{
    const int first = nextWalkable(-1, 1);
    if (first >= 0)
        focusRow(first);
}

// Stops at the first refused row. Rows before it stay written.
bool PropertyGrid::acceptPendingValue()
{
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (!accept(row, false))
            return false;
    }
    return true;
}

int PropertyGrid::rowOf(const QObject *widget) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].editor->widget() == widget)
            return int(i);
    }
    return -1;
}

bool PropertyGrid::isWalkable(int row) const
{
    const PropertyRow &definition = m_rows[size_t(row)].editor->row();
    return !definition.readOnly && !definition.hidden;
}

// Starts after `from`, so a `from` of -1 with direction 1 finds the first walkable row. Returns -1
// past either end.
int PropertyGrid::nextWalkable(int from, int direction) const
{
    for (int row = from + direction; row >= 0 && row < int(m_rows.size()); row += direction) {
        if (isWalkable(row))
            return row;
    }
    return -1;
}

void PropertyGrid::focusRow(int row)
{
    QWidget *widget = m_rows[size_t(row)].editor->widget();
    // With the text selected, typing replaces the whole value.
    widget->setFocus(Qt::TabFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->selectAll();
    m_scroll->ensureWidgetVisible(widget);
}

bool PropertyGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int row = rowOf(watched);
        if (row >= 0)
            return handleKey(row, *static_cast<QKeyEvent *>(event));
    } else if (event->type() == QEvent::FocusOut) {
        // A pop-up of the editor itself, or another window coming up, is not leaving the row.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const int row = rowOf(watched);
        // `leaving` is true, so any refusal message waits until the focus has finished moving.
        if (row >= 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            accept(row, true);
    }
    return QWidget::eventFilter(watched, event);
}

bool PropertyGrid::handleKey(int row, const QKeyEvent &key)
{
    // The keypad flag is dropped, so keypad Enter counts the same as Return.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (modifiers != Qt::NoModifier)
            return false;
        // Enter never reaches the form: it would press the form's default button.
        if (accept(row, false)) {
            const int next = nextWalkable(row, 1);
            if (next >= 0)
                focusRow(next);
        }
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Only Shift may come with Tab. Ctrl+Tab and the like are left to the form.
        if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier)
            return false;
        // A refused value keeps the focus where it is and uses up the key.
        if (!accept(row, false))
            return true;
        // Shift+Tab can arrive as Backtab or as Tab with Shift.
        const bool back = key.key() == Qt::Key_Backtab || modifiers == Qt::ShiftModifier;
        const int next = nextWalkable(row, back ? -1 : 1);
        if (next < 0)
            return false; // past either end: the form's own focus order takes over
        focusRow(next);
        return true;
    }
    case Qt::Key_Escape: {
        PropertyEditor *editor = m_rows[size_t(row)].editor;
        // With nothing pending, Escape goes on to the form. Otherwise it only restores the field's
        // value.
        if (!editor->isPending())
            return false;
        editor->display(fieldValue(editor->row().field));
        return true;
    }
    default:
        return false;
    }
}

bool PropertyGrid::accept(int row, bool leaving)
{
    PropertyEditor *editor = m_rows[size_t(row)].editor;
    // Nothing pending or no dataset counts as accepted, so moving on is never blocked.
    if (!editor->isPending() || !m_dataset)
        return true;
    const QString field = editor->row().field;
    const EditorInput input = editor->input();
    // A text the editor could not convert is refused before the dataset is touched.
    if (!input.refusal.isEmpty()) {
        refuse(row, input.refusal, leaving);
        return false;
    }
    db::Dataset &dataset = *m_dataset;
    QVariant before;
    bool unposted = false;
    try {
        // Edit is called only from Browse. A record already in insert or edit stays as it is.
        if (dataset.state() == db::DatasetState::Browse)
            dataset.edit();
        db::Field target = dataset.fieldByName(field);
        before = target.value();
        target.setValue(input.value);
        // unposted is true only while post runs, so the old value is put back only when the
        // database refused the post.
        if (m_postEachValue) {
            unposted = true;
            dataset.post();
            unposted = false;
            dataset.refresh();
        }
    } catch (const db::DbError &error) {
        // A value the database refused must not ride along with the next post.
        if (unposted)
            dataset.fieldByName(field).setValue(before);
        refuse(row, error.message(), leaving);
        return false;
    }
    // Shows the value as it was stored, for example a cut lookup text, which also clears the
    // pending state.
    editor->display(fieldValue(field));
    emit valueAccepted(field);
    return true;
}

void PropertyGrid::refuse(int row, const QString &message, bool leaving)
{
    // The signal goes out at once, even when the message box is delayed.
    emit valueRefused(m_rows[size_t(row)].editor->row().field, message);
    // The editor stays open with the refused text, whichever way the user tried to leave it.
    auto report = [this, row, message] {
        Messages::showError(this, message);
        focusRow(row);
    };
    // Not while the focus is moving: the message box would take part in that move.
    if (leaving)
        QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
    else
        report();
}

// With keepPending, editors holding unwritten input are left alone. Otherwise every editor shows
// the stored value.
void PropertyGrid::reload(bool keepPending)
{
    for (const Row &row : m_rows) {
        if (keepPending && row.editor->isPending())
            continue;
        row.editor->display(fieldValue(row.editor->row().field));
    }
}

void PropertyGrid::applyFieldLengths()
{
    for (const Row &row : m_rows)
        row.editor->setFieldLength(fieldLength(row.editor->row().field));
}

int PropertyGrid::fieldLength(const QString &field) const
{
    // No dataset or an inactive one means no limit.
    if (!m_dataset || !m_dataset->isActive())
        return 0;
    const int index = m_dataset->fieldIndex(field);
    return index < 0 ? 0 : m_dataset->fieldInfo(index).maxLength;
}

QVariant PropertyGrid::fieldValue(const QString &field) const
{
    if (!m_dataset || !m_dataset->isActive())
        return {};
    const int index = m_dataset->fieldIndex(field);
    // A field the dataset does not have shows as null.
    return index < 0 ? QVariant() : m_dataset->currentValue(index);
}

void PropertyGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for moves the focus, not one from the window system, such as a
    // restore from minimized.
    if (!event->spontaneous())
        focusFirstEditor();
}

} // namespace pelvo::ui

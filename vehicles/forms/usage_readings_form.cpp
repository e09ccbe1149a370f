/*
 * Reads the vehicle's previous readings when built, shows them read-only beside two editable
 * fields for the new ones, and on "Tamam" checks both new values and then writes them with
 * writeReadings. An event filter on the two new fields steps Enter from km to engine hours to
 * "Tamam", and keyPressEvent then lets Enter press the focused button. A refused value or a
 * database error is shown and leaves the dialog open; only a successful write accepts it.
 */
#include "vehicles/forms/usage_readings_form.h"

#include "db/db_error.h"
#include "ui/form_button.h"
#include "ui/messages.h"
#include "ui/property/property_editor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo::vehicles {

namespace {

// Readings are whole numbers, grouped by thousands.
const QString kReadingMask = QStringLiteral(",0;-,0");

// `editable` is inverted into readOnly, so false gives a display-only row.
ui::PropertyRow readingRow(const char16_t *caption, const char16_t *name, bool editable)
{
    return {.caption = QString::fromUtf16(caption),
            .field = QString::fromUtf16(name),
            .editor = ui::PropertyEditorKind::WholeNumber,
            .mask = kReadingMask,
            .readOnly = !editable};
}

} // namespace

// readPreviousReadings runs in the initializer list, so its exceptions escape before any widget is
// made. m_plate starts without a parent and joins the dialog when groupLayout takes it.
UsageReadingsForm::UsageReadingsForm(db::FleetModule &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm),
      m_readings(readPreviousReadings(dm)), m_plate(new QLabel(QStringLiteral("..."))),
      m_ok(ui::formButton(QStringLiteral("Tamam"), QStringLiteral("cxButton1"), this))
{
    setObjectName(QStringLiteral("TFrm_Km"));
    setWindowTitle(QStringLiteral("Km-Motor Saat"));

    m_plate->setObjectName(QStringLiteral("plate"));
    QFont plateFont = m_plate->font();
    plateFont.setBold(true);
    plateFont.setPointSize(12);
    m_plate->setFont(plateFont);
    // The "..." placeholder is replaced at once by the vehicle's plate.
    m_plate->setText(m_readings.plate);

    auto *group = new QGroupBox(QStringLiteral(" Km- Motor Saat Giriş "), this);
    auto *fields = new QFormLayout;
    // Only read-only rows display `shown`; editable rows ignore it and start empty, which readNew
    // reads as 0.
    auto addReading = [&](const ui::PropertyRow &row, qint64 shown) {
        ui::PropertyEditor *editor = ui::makePropertyEditor(row, group);
        editor->widget()->setObjectName(row.field);
        if (auto *edit = qobject_cast<QLineEdit *>(editor->widget()))
            edit->setFrame(true);
        if (row.readOnly)
            editor->display(QVariant::fromValue<qlonglong>(shown));
        fields->addRow(row.caption, editor->widget());
        return editor;
    };
    addReading(readingRow(u"Önceki KM :", u"previousKm", false), m_readings.previousKm);
    m_newKm = addReading(readingRow(u"Yeni KM :", u"newKm", true), 0);
    addReading(readingRow(u"Önceki Motor Saat :", u"previousEngineHours", false), m_readings.previousEngineHours);
    m_newEngineHours = addReading(readingRow(u"Yeni Motor Saat :", u"newEngineHours", true), 0);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_plate);
    groupLayout->addLayout(fields);

    auto *cancel = ui::formButton(QStringLiteral("İptal"), QStringLiteral("cxButton2"), this);
    connect(m_ok, &QPushButton::clicked, this, &UsageReadingsForm::confirm);
    connect(cancel, &QPushButton::clicked, this, &UsageReadingsForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // The filter watches only the two new-value fields, which the filter relies on when it picks
    // the next widget.
    for (ui::PropertyEditor *editor : {m_newKm, m_newEngineHours})
        editor->widget()->installEventFilter(this);
    setTabOrder(m_newKm->widget(), m_newEngineHours->widget());
    setTabOrder(m_newEngineHours->widget(), m_ok);
    setTabOrder(m_ok, cancel);
    // Fixed at its natural size, but never narrower than 320 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void UsageReadingsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_newKm->widget()->setFocus();
}

bool UsageReadingsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Any watched widget other than the km field is the engine-hours field, so Enter there
            // moves to "Tamam". Returning true keeps the key from reaching the dialog's
            // default-button handling.
            QWidget *next = watched == m_newKm->widget() ? m_newEngineHours->widget() : m_ok;
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UsageReadingsForm::keyPressEvent(QKeyEvent *event)
{
    if (!ui::pressFocusedButton(this, *event))
        QDialog::keyPressEvent(event);
}

bool UsageReadingsForm::readNew(ui::PropertyEditor *editor, qint64 &value)
{
    const ui::EditorInput input = editor->input();
    if (!input.refusal.isEmpty()) {
        ui::Messages::warning(this, editor->row().caption + u' ' + input.refusal);
        editor->widget()->setFocus();
        return false;
    }
    // An empty value converts to 0 here.
    value = input.value.toLongLong();
    return true;
}

void UsageReadingsForm::confirm()
{
    // A copy, so a refused or failed write leaves m_readings as it was; the previous readings
    // travel in it to writeReadings.
    UsageReadings readings = m_readings;
    // Short-circuit order: a refused km is reported and the engine hours are not checked.
    if (!readNew(m_newKm, readings.newKm) || !readNew(m_newEngineHours, readings.newEngineHours))
        return;
    try {
        writeReadings(m_dm, readings);
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    accept();
}

} // namespace pelvo::vehicles

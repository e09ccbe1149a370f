/*
 * Opens the slip's work through its session in the constructor, shows a header of three editors
 * above a grid bound to Tbl_Olcum, and keeps in m_workOpen whether that work still has to be
 * withdrawn. "Tamam" confirms the session with the header's values and "İptal" cancels it; each
 * clears the flag only after its session call succeeds, so a failure leaves the form open with the
 * work still pending. Every other end, through done() or the destructor, goes to withdrawOpenWork,
 * which cancels at most once. measureMountedTyres starts the slip, asks the readings, then runs
 * the form.
 */
#include "vehicles/forms/measurement_form.h"

#include "db/db_error.h"
#include "db/fleet_module.h"
#include "ui/commands.h"
#include "ui/enter_key_stepper.h"
#include "ui/form_button.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/row_entry_stepper.h"
#include "ui/messages.h"
#include "ui/property/property_editor.h"
#include "vehicles/forms/usage_readings_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace pelvo::vehicles {

namespace {

using ui::GridColumn;

// What names a line is shown on the colour of fields that are not typed into.
const QColor kNamingColor(0xFF, 0xFF, 0xE1);
const QString kMeasureMask = QStringLiteral(",0.00 ;-,0.00 ");

// Naming columns are read-only and tinted, so on a line only depth and pressure take typing.
GridColumn namingColumn(const char16_t *field, const char16_t *caption)
{
    return {.field = QString::fromUtf16(field),
            .caption = QString::fromUtf16(caption),
            .readOnly = true,
            .background = kNamingColor};
}

// Depth and pressure set only the mask, which makes them the columns the lines are typed into.
GridColumn measureColumn(const char16_t *field, const char16_t *caption)
{
    return {.field = QString::fromUtf16(field), .caption = QString::fromUtf16(caption), .mask = kMeasureMask};
}

// Held by the grid for the readings form and the lines' order, never shown.
GridColumn hiddenColumn(const char16_t *field, const char16_t *caption)
{
    return {.field = QString::fromUtf16(field), .caption = QString::fromUtf16(caption), .visible = false};
}

// The editor's widget takes the row's field as its object name; only a line edit gets a frame, and
// other editor widgets are left as made.
ui::PropertyEditor *headerEditor(const ui::PropertyRow &row, QWidget *parent)
{
    ui::PropertyEditor *editor = ui::makePropertyEditor(row, parent);
    editor->widget()->setObjectName(row.field);
    if (auto *edit = qobject_cast<QLineEdit *>(editor->widget()))
        edit->setFrame(true);
    return editor;
}

} // namespace

// The title hint without a close-button hint leaves a title bar with no close button, in line with
// closeEvent refusing to close.
MeasurementForm::MeasurementForm(db::FleetModule &dm, qint64 slipId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm), m_session(dm, slipId)
{
    setObjectName(QStringLiteral("TFrm_Olcme"));
    setWindowTitle(QStringLiteral("Lastik Ölçüm"));

    // The session is begun before the header is built, since buildHeader reads m_session.header().
    // If a later step of this constructor throws, the destructor does not run and withdrawOpenWork
    // is never reached; measureMountedTyres cancels the slip itself in that case.
    m_session.begin();
    m_workOpen = true;

    QWidget *header = buildHeader();
    buildLinesGrid();

    auto *ok = ui::formButton(QStringLiteral("Tamam"), QStringLiteral("cxButton2"), this);
    auto *cancelButton = ui::formButton(QStringLiteral("İptal"), QStringLiteral("cxButton1"), this);
    connect(ok, &QPushButton::clicked, this, &MeasurementForm::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &MeasurementForm::cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_lines, 1);
    layout->addLayout(buttons);
    resize(620, 460);

    // Parented to the form, so it lives and goes with it.
    new ui::EnterKeyStepper(this);
}

// parentWidget is used because the form's own window is being torn down.
MeasurementForm::~MeasurementForm()
{
    // The form itself is going: an error is shown over the window it stood on.
    withdrawOpenWork(parentWidget());
}

QWidget *MeasurementForm::buildHeader()
{
    auto *group = new QGroupBox(QStringLiteral(" Lastik Ölçüm İşlemi "), this);
    const SlipHeader values = m_session.header();
    m_date = headerEditor({.caption = QStringLiteral("Tarih :"),
                           .field = QStringLiteral("cxDBDateEdit1"),
                           .editor = ui::PropertyEditorKind::Date},
                          group);
    // An invalid date is shown as an empty editor, not as a date.
    m_date->display(values.date.isValid() ? QVariant(values.date) : QVariant());
    m_documentNo =
        headerEditor({.caption = QStringLiteral("Evrak No :"), .field = QStringLiteral("cxDBTextEdit1")}, group);
    // Lengths come from the session, so the editors refuse more characters than the slip can
    // store.
    m_documentNo->setFieldLength(m_session.documentNoLength());
    m_documentNo->display(values.documentNo);
    m_staff = headerEditor({.caption = QStringLiteral("Personel :"), .field = QStringLiteral("cxDBTextEdit2")}, group);
    m_staff->setFieldLength(m_session.staffLength());
    m_staff->display(values.staff);

    auto *readings = ui::formButton(QStringLiteral("Km-Motor Saat"), QStringLiteral("cxButton3"), group);
    QFont bold = readings->font();
    bold.setBold(true);
    readings->setFont(bold);
    connect(readings, &QPushButton::clicked, this, &MeasurementForm::enterReadings);

    auto *layout = new QGridLayout(group);
    int column = 0;
    // Each editor takes two grid columns, its caption with the editor as buddy and then the
    // editor: date in 0 and 1, document number in 2 and 3, staff in 4 and 5, and the readings
    // button in 6.
    for (ui::PropertyEditor *field : {m_date, m_documentNo, m_staff}) {
        auto *caption = new QLabel(field->row().caption, group);
        caption->setBuddy(field->widget());
        layout->addWidget(caption, 0, column++);
        layout->addWidget(field->widget(), 0, column++);
    }
    layout->addWidget(readings, 0, column);
    return group;
}

void MeasurementForm::buildLinesGrid()
{
    m_lines = new ui::DataGrid(QStringLiteral("Ölçüm satırları"), this);
    m_lines->setObjectName(QStringLiteral("cxGrid1"));
    // ID is hidden but kept, because sortBy below orders the lines by it.
    m_lines->setColumns({
        hiddenColumn(u"ID", u"ID"),
        namingColumn(u"SERI_NO", u"Seri No"),
        namingColumn(u"DOT_NO", u"Dot No"),
        namingColumn(u"POZISYON", u"Lastik Poziyon"),
        measureColumn(u"DERINLIK", u"Derinlik"),
        measureColumn(u"BASINC", u"Basınç"),
        hiddenColumn(u"KM", u"KM"),
        hiddenColumn(u"SON_KM", u"SON_KM"),
        hiddenColumn(u"FARK_KM", u"FARK_KM"),
        hiddenColumn(u"MOTOR_SAAT", u"Motor Saat"),
        hiddenColumn(u"SON_MOTOR_SAAT", u"SON_MOTOR_SAAT"),
        hiddenColumn(u"FARK_MOTOR_SAAT", u"FARK_MOTOR_SAAT"),
    });
    m_lines->setColumnsFillWidth(true);
    m_lines->setFilterRowVisible(false);
    m_lines->setGroupByBoxVisible(false);
    // With user sorting off, the ID order set below is the only order, and the stepper walks the
    // lines in it.
    m_lines->setUserSortingEnabled(false);
    m_lines->setEditable(true);
    // Counts the lines by SERI_NO and shows the count after "Kayıt :".
    m_lines->addFooterSummary(
        {QStringLiteral("SERI_NO"), ui::SummaryKind::Count, ui::DisplayMask(QStringLiteral("Kayıt : ,0"))});
    m_lines->setDataset(&m_dm.Tbl_Olcum);
    m_lines->sortBy(QStringLiteral("ID"));
    m_stepper = new ui::RowEntryStepper(*m_lines, QStringLiteral("DERINLIK"));
}

void MeasurementForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the first line's depth only after the form is shown, when the grid can take
    // the focus.
    m_stepper->focusFirstRow();
}

// Only "Tamam" and "İptal" end the form; Enter presses the button that has the focus.
void MeasurementForm::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed rather than passed on, where QDialog would reject; Enter is consumed
    // when pressFocusedButton presses the focused button.
    if (event->matches(QKeySequence::Cancel) || ui::pressFocusedButton(this, *event))
        return;
    QDialog::keyPressEvent(event);
}

// Ignored so the window cannot be closed past "Tamam" and "İptal".
void MeasurementForm::closeEvent(QCloseEvent *event) { event->ignore(); }

// Taking the focus off a widget inside the grid ends its cell editing; focus anywhere else is left
// alone.
void MeasurementForm::finishEditing()
{
    QWidget *focus = focusWidget();
    if (focus && m_lines->isAncestorOf(focus))
        focus->clearFocus();
}

void MeasurementForm::enterReadings()
{
    finishEditing();
    ui::runCommand(this, [this] {
        // Parented to the window this form stands on, so the readings form is centred over it.
        UsageReadingsForm readings(m_dm, parentWidget());
        readings.exec();
    });
}

void MeasurementForm::confirm()
{
    finishEditing();
    // The date is checked first; a non-empty refusal stops here with a warning and puts the focus
    // back in the date editor.
    const ui::EditorInput date = m_date->input();
    if (!date.refusal.isEmpty()) {
        ui::Messages::warning(this, m_date->row().caption + u' ' + date.refusal);
        m_date->widget()->setFocus();
        return;
    }
    try {
        // If confirm throws, m_workOpen stays true and the form stays open; any later end still
        // withdraws the work.
        m_session.confirm(
            {date.value.toDate(), m_documentNo->input().value.toString(), m_staff->input().value.toString()});
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    // Cleared before accept(), because accept() reaches done(), which would otherwise cancel what
    // was just confirmed.
    m_workOpen = false;
    accept();
}

void MeasurementForm::cancel()
{
    finishEditing();
    try {
        m_session.cancel();
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    // Cleared before reject(), so done() does not cancel a second time.
    m_workOpen = false;
    reject();
}

void MeasurementForm::done(int result)
{
    // Pending cell edits go to their line before any withdrawal; after confirm or cancel,
    // withdrawOpenWork does nothing.
    finishEditing();
    withdrawOpenWork(this);
    QDialog::done(result);
}

void MeasurementForm::withdrawOpenWork(QWidget *errorParent)
{
    if (!m_workOpen)
        return;
    // Cleared before the attempt, so a failed cancel is shown once and never retried, for example
    // again by the destructor.
    m_workOpen = false;
    try {
        m_session.cancel();
    } catch (const db::DbError &error) {
        ui::Messages::showError(errorParent, error);
    }
}

void measureMountedTyres(db::FleetModule &dm, QWidget *parent)
{
    // The slip exists before the form does; if the form cannot be built, the slip is cancelled
    // here and the original exception is rethrown.
    const qint64 slip = startMeasurementSlip(dm);
    std::unique_ptr<MeasurementForm> form;
    try {
        form = std::make_unique<MeasurementForm>(dm, slip, parent);
    } catch (...) {
        // Nothing else holds the new slip yet: it must not wait for some later commit.
        try {
            MeasurementSlipSession(dm, slip).cancel();
        } catch (const db::DbError &) {
            // The transaction itself is gone: the slip went with it.
        }
        throw;
    }
    // The readings are asked before the form opens; accepting or cancelling them does not stop the
    // form from opening.
    ui::runCommand(parent, [&] {
        UsageReadingsForm readings(dm, parent);
        readings.exec();
    });
    // The form is destroyed when this function returns; its destructor withdraws only if no end
    // has already done so.
    form->exec();
}

} // namespace pelvo::vehicles

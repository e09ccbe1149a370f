/*
 * The user gives, for each imported field, its spreadsheet column number (or the not-imported
 * value), and then the first and last row. "Excel'den Aktar" gathers these through settings(),
 * requires a first row, asks for a file, and runs importVehiclesFromFile under a wait cursor and a
 * window-modal progress dialog whose "İptal" stops the import through the callback. Only a
 * completed import accepts the form; a refusal, an abandoned file choice, a cancel or an error
 * leaves it open.
 */
#include "vehicles/forms/vehicle_import_form.h"

#include "ui/file_dialog.h"
#include "ui/form_button.h"
#include "ui/messages.h"
#include "vehicles/vehicle_import.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace pelvo::vehicles {

namespace {

struct ColumnField {
    const char16_t *label;
    const char16_t *objectName;
};

// In the order of ImportedColumn.
const ColumnField kColumnFields[kImportedColumnCount] = {
    {u"Araç Plaka Kolon No :", u"plateColumnEdit"},
    {u"Marka Kolon No :", u"makeColumnEdit"},
    {u"Model Kolon No :", u"modelColumnEdit"},
    {u"Araç Tipi Kolon No :", u"typeColumnEdit"},
    {u"Ön Lastik Basıncı Kolon No :", u"frontPressureColumnEdit"},
    {u"Arka Lastik Basıncı Kolon No :", u"rearPressureColumnEdit"},
    {u"KM Kolon No :", u"kmColumnEdit"},
    {u"Motor Saat Kolon No :", u"engineHoursColumnEdit"},
};

// Spreadsheet, OpenDocument and CSV files, and any file as the last choice.
const QString kFileFilter = QStringLiteral("Excel Dosyaları (*.xls *.xlsx);;"
                                           "OpenDocument Hesap Tabloları (*.ods);;"
                                           "CSV Dosyaları (*.csv *.txt);;"
                                           "Tüm Dosyalar (*)");

QString text(const char16_t *s) { return QString::fromUtf16(s); }

// Numbers have no upper limit here: the spreadsheet decides what exists.
QSpinBox *numberField(const QString &objectName, int minimum)
{
    // The range runs from `minimum` to the int maximum, and the field starts at `minimum`: column
    // fields at kNotImported, row fields at 1.
    auto *field = new QSpinBox;
    field->setObjectName(objectName);
    field->setRange(minimum, std::numeric_limits<int>::max());
    field->setValue(minimum);
    return field;
}

// The hourglass from the file dialog's end to the import's, whichever way it ends.
struct WaitCursor {
    // Scoped inside the try block, so the cursor is restored whether the import returns or throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

VehicleImportForm::VehicleImportForm(db::FleetModule &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm)
{
    setObjectName(QStringLiteral("TFrm_Excel"));
    setWindowTitle(QStringLiteral("Excel'den Veri Al"));

    auto *heading = new QLabel(QStringLiteral("Aktarım yapılacak alanların excel'deki kolon numaralarını giriniz."));
    heading->setObjectName(QStringLiteral("headingLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto *note = new QLabel(QStringLiteral("Not : Aktarım yapılmayacak kolonları -1 olarak değiştiriniz."));
    note->setObjectName(QStringLiteral("noteLabel"));

    auto *importButton = ui::formButton(QStringLiteral("Excel'den Aktar"), QStringLiteral("cxButton1"), this);
    auto *closeButton = ui::formButton(QStringLiteral("Kapat"), QStringLiteral("cxButton2"), this);
    connect(importButton, &QPushButton::clicked, this, &VehicleImportForm::importFromFile);
    connect(closeButton, &QPushButton::clicked, this, &VehicleImportForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(buildColumnFields());
    layout->addWidget(separator);
    layout->addWidget(buildRowFields());
    layout->addWidget(note);
    layout->addLayout(buttons);
    // The dialog's size is fixed to what the layout needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The form takes its fixed size from its layout only as it is shown, after the dialog has
// placed it for the size it had before: it is centred again for the size it has.
void VehicleImportForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred over the owner's top-level window, not over the owner widget itself.
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - QPoint(width() / 2, height() / 2));
}

QWidget *VehicleImportForm::buildColumnFields()
{
    auto *box = new QWidget;
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kImportedColumnCount; ++i) {
        // m_columns follows the order of kColumnFields.
        m_columns[size_t(i)] = numberField(text(kColumnFields[i].objectName), VehicleImportSettings::kNotImported);
        form->addRow(text(kColumnFields[i].label), m_columns[size_t(i)]);
    }
    return box;
}

QWidget *VehicleImportForm::buildRowFields()
{
    m_firstRow = numberField(QStringLiteral("firstRowEdit"), 1);
    m_lastRow = numberField(QStringLiteral("lastRowEdit"), 1);
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Aktarım Yapılacak \nBaşlanğıç Satır No :")));
    row->addWidget(m_firstRow);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Aktarım Yapılacak\nBitiş Satır No :")));
    row->addWidget(m_lastRow);
    return box;
}

VehicleImportSettings VehicleImportForm::settings() const
{
    VehicleImportSettings settings;
    for (size_t i = 0; i < m_columns.size(); ++i)
        settings.columns[i] = m_columns[i]->value();
    // A field the user has emptied keeps its last value in the spin box; it means no row.
    settings.firstRow = m_firstRow->cleanText().isEmpty() ? 0 : m_firstRow->value();
    settings.lastRow = m_lastRow->value();
    return settings;
}

void VehicleImportForm::importFromFile()
{
    const VehicleImportSettings chosen = settings();
    if (!chosen.hasFirstRow()) {
        ui::Messages::show(this, QString(), QStringLiteral("Aktarım Yapılacak Kayıt Sayısını Seçiniz !"),
                           ui::Messages::Icon::Warning, ui::Messages::Buttons::Ok);
        return;
    }
    const QString file = ui::FileDialog::getOpenFileName(this, QString(), kFileFilter);
    // An empty name means the file dialog was abandoned.
    if (file.isEmpty())
        return;

    ImportResult result;
    try {
        WaitCursor wait;
        QProgressDialog progress(QStringLiteral("Araçlar aktarılıyor..."), QStringLiteral("İptal"), 0,
                                 std::max(1, chosen.lastRow - chosen.firstRow + 1), this);
        progress.setObjectName(QStringLiteral("importProgress"));
        progress.setWindowTitle(windowTitle());
        progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only once the import has run longer than m_progressDelay.
        progress.setMinimumDuration(m_progressDelay);
        progress.setValue(0);
        // A hundred steps are enough to see; updating on every row would slow a long import.
        const int step = std::max(1, progress.maximum() / 100);
        // Only the count of rows done is used; returning false once "İptal" is pressed asks the
        // import to stop.
        result = importVehiclesFromFile(m_dm, file, chosen, [&](int done, int) {
            if (done % step == 0)
                progress.setValue(done);
            return !progress.wasCanceled();
        });
    } catch (const std::exception &error) {
        ui::Messages::showError(this, error);
        return;
    }
    // On a cancelled import the form stays open for another try.
    if (result.cancelled) {
        ui::Messages::information(this, QStringLiteral("Aktarım iptal edildi; hiçbir araç eklenmedi."));
        return;
    }
    ui::Messages::information(this, QStringLiteral("Aktarım İşlemi Tamamlandı."));
    accept();
}

} // namespace pelvo::vehicles

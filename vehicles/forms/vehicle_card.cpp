#include "vehicles/forms/vehicle_card.h"

#include "db/db_error.h"
#include "db/fleet_module.h"
#include "ui/messages.h"
#include "ui/property_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo::vehicles {

namespace {

using Kind = ui::PropertyEditorKind;

VehicleCardMode s_mode = VehicleCardMode::None;

const QString kLastField = QStringLiteral("MOTOR_SAAT");
const QString kPressureMask = QStringLiteral(",0");
// Readings are whole numbers shown as typed, without grouping.
const QString kReadingMask = QStringLiteral("0");

} // namespace

void TFrm_Arac_Kart::setMode(VehicleCardMode mode)
{
    s_mode = mode;
}

VehicleCardMode TFrm_Arac_Kart::mode()
{
    return s_mode;
}

TFrm_Arac_Kart::TFrm_Arac_Kart(db::TFrm_DataModule &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(dm, s_mode),
      m_grid(new ui::PropertyGrid(this)), m_save(new QPushButton(QStringLiteral("Kaydet"), this)),
      m_cancel(new QPushButton(QStringLiteral("Vazgeç"), this))
{
    setWindowTitle(QStringLiteral("Araç Tanımları"));
    setObjectName(QStringLiteral("Frm_Arac_Kart"));

    auto *header = new QLabel(QStringLiteral("Araç Bilgilerini Giriş Yapınız :"), this);
    header->setObjectName(QStringLiteral("cxLabel1"));

    m_grid->setObjectName(QStringLiteral("cxVerticalGrid1"));
    m_grid->setCaptionWidth(114);
    m_grid->setCaptionColor(QColor(0xFF, 0xFF, 0xE1));
    m_grid->setPostEachValue(true);
    addRows(dm);

    m_save->setObjectName(QStringLiteral("cxButton2"));
    m_cancel->setObjectName(QStringLiteral("cxButton1"));
    // A click must not take the focus from the grid: leaving a row would accept its value a
    // second time, and a refused value would be reported twice.
    m_save->setFocusPolicy(Qt::TabFocus);
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_save, &QPushButton::clicked, this, &TFrm_Arac_Kart::cxButton2Click);
    connect(m_cancel, &QPushButton::clicked, this, &TFrm_Arac_Kart::cxButton1Click);
    setTabOrder(m_lastEditor, m_save);
    setTabOrder(m_save, m_cancel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setFixedSize(420, 330);

    try {
        m_session.begin();
    } catch (...) {
        finish();
        throw;
    }
    m_grid->setDataset(&dm.Tbl_Arac_Kart);
}

TFrm_Arac_Kart::~TFrm_Arac_Kart()
{
    finish();
}

void TFrm_Arac_Kart::addRows(db::TFrm_DataModule &dm)
{
    const QList<ui::PropertyRow> rows = {
        {.caption = QStringLiteral("Araç Plaka"), .field = QStringLiteral("PLAKA")},
        {.caption = QStringLiteral("Marka"), .field = QStringLiteral("MARKA")},
        {.caption = QStringLiteral("Model"), .field = QStringLiteral("MODEL")},
        {.caption = QStringLiteral("Araç Tipi"),
         .field = QStringLiteral("TIPI"),
         .editor = Kind::Lookup,
         .lookup = &dm.Tbl_Arac_Tipi,
         .lookupField = QStringLiteral("ARAC_TIPI")},
        {.caption = QStringLiteral("Ön Lastik Basıncı"),
         .field = QStringLiteral("ON_LASTIK_BASINCI"),
         .editor = Kind::WholeNumber,
         .mask = kPressureMask},
        {.caption = QStringLiteral("Arka Lastik Basıncı"),
         .field = QStringLiteral("ARKA_LASTIK_BASINCI"),
         .editor = Kind::WholeNumber,
         .mask = kPressureMask},
        {.caption = QStringLiteral("KM"), .field = QStringLiteral("KM"), .editor = Kind::WholeNumber, .mask = kReadingMask},
        {.caption = QStringLiteral("Motor Saat"),
         .field = kLastField,
         .editor = Kind::WholeNumber,
         .mask = kReadingMask},
    };
    for (const ui::PropertyRow &row : rows)
        m_grid->addRow(row);

    // The pressures stand at the left like the text rows above them.
    for (const QString &field : {QStringLiteral("ON_LASTIK_BASINCI"), QStringLiteral("ARKA_LASTIK_BASINCI")}) {
        if (auto *edit = qobject_cast<QLineEdit *>(m_grid->editor(field)))
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Installed after the grid's own filter, so it sees Enter on the last row first.
    m_lastEditor = m_grid->editor(kLastField);
    m_lastEditor->installEventFilter(this);
}

bool TFrm_Arac_Kart::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the last row goes on to "Kaydet", so that the keyboard alone can save.
    if (watched == m_lastEditor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (m_grid->acceptPendingValue())
                m_save->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Arac_Kart::cxButton2Click()
{
    if (!m_grid->acceptPendingValue())
        return; // the grid has shown why and kept the row open
    try {
        m_session.save();
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    done(QDialog::Accepted);
}

void TFrm_Arac_Kart::cxButton1Click()
{
    try {
        m_session.cancel();
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    done(QDialog::Rejected);
}

void TFrm_Arac_Kart::done(int result)
{
    finish();
    QDialog::done(result);
}

// Escape and the window's close request end nothing: only "Kaydet" and "Vazgeç" do.
void TFrm_Arac_Kart::reject() {}

void TFrm_Arac_Kart::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    s_mode = VehicleCardMode::None;
    m_session.end();
}

} // namespace pelvo::vehicles

#include "tyres/forms/tyre_card.h"

#include "db/db_error.h"
#include "db/fleet_module.h"
#include "ui/messages.h"
#include "ui/property_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo::tyres {

namespace {

using Kind = ui::PropertyEditorKind;

TyreCardMode s_mode = TyreCardMode::None;

const QString kNumberMask = QStringLiteral(",0");
const QString kMoneyMask = QStringLiteral(",0.00 ;-,0.00 ");

ui::PropertyRow lookupRow(const QString &caption, const QString &field, db::Dataset &list, const QString &listField)
{
    return {.caption = caption, .field = field, .editor = Kind::Lookup, .lookup = &list, .lookupField = listField};
}

} // namespace

void TFrm_Lastik_Karti::setMode(TyreCardMode mode)
{
    s_mode = mode;
}

TyreCardMode TFrm_Lastik_Karti::mode()
{
    return s_mode;
}

TFrm_Lastik_Karti::TFrm_Lastik_Karti(db::TFrm_DataModule &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(dm, s_mode),
      m_grid(new ui::PropertyGrid(this)), m_save(new QPushButton(QStringLiteral("Kaydet"), this)),
      m_cancel(new QPushButton(QStringLiteral("Vazgeç"), this))
{
    setWindowTitle(QStringLiteral("Lastik Tanımları"));
    setObjectName(QStringLiteral("Frm_Lastik_Karti"));

    auto *header = new QLabel(QStringLiteral("Lastik Bilgilerini Giriş Yapınız :"), this);
    header->setObjectName(QStringLiteral("cxLabel1"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    m_grid->setObjectName(QStringLiteral("cxVerticalGrid1"));
    m_grid->setCaptionWidth(119);
    addRows(dm);

    m_save->setObjectName(QStringLiteral("cxButton1"));
    m_cancel->setObjectName(QStringLiteral("cxButton2"));
    // A click must not take the focus from the grid: leaving a row would accept its value
    // while the card is already saving or cancelling.
    m_save->setFocusPolicy(Qt::TabFocus);
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_save, &QPushButton::clicked, this, &TFrm_Lastik_Karti::cxButton1Click);
    connect(m_cancel, &QPushButton::clicked, this, &TFrm_Lastik_Karti::cxButton2Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setFixedSize(440, 560);

    try {
        m_session.begin();
    } catch (...) {
        finish(Rejected);
        throw;
    }
    m_grid->setDataset(&dm.Tbl_Lastik_Kart);
}

TFrm_Lastik_Karti::~TFrm_Lastik_Karti()
{
    if (!m_finished) {
        // Destroyed without either command: nothing it started may be committed later.
        try {
            m_session.cancel();
        } catch (const db::DbError &) {
            // The transaction is gone with the connection: nothing is left to roll back.
        }
        finish(Rejected);
    }
}

void TFrm_Lastik_Karti::addRows(db::TFrm_DataModule &dm)
{
    const QList<ui::PropertyRow> rows = {
        lookupRow(QStringLiteral("Marka"), QStringLiteral("MARKA"), dm.Tbl_Lastik_Marka,
                  QStringLiteral("LASTIK_MARKA")),
        lookupRow(QStringLiteral("Model"), QStringLiteral("MODEL"), dm.Tbl_Lastik_Model,
                  QStringLiteral("LASTIK_MODEL")),
        lookupRow(QStringLiteral("Ebat"), QStringLiteral("EBAT"), dm.Tbl_Lastik_Ebat, QStringLiteral("LASTIK_EBAT")),
        lookupRow(QStringLiteral("Desen"), QStringLiteral("DESEN"), dm.Tbl_Lastik_Desen,
                  QStringLiteral("LASTIK_DESEN")),
        lookupRow(QStringLiteral("Tipi"), QStringLiteral("TIP"), dm.Tbl_Lastik_Tipi, QStringLiteral("LASTIK_TIPI")),
        {.caption = QStringLiteral("Seri No"), .field = QStringLiteral("SERI_NO")},
        {.caption = QStringLiteral("Dot No"), .field = QStringLiteral("DOT_NO")},
        {.caption = QStringLiteral("Tahmini Ömür (Km)"),
         .field = QStringLiteral("TAHMINI_OMUR_KM"),
         .editor = Kind::WholeNumber,
         .mask = kNumberMask},
        {.caption = QStringLiteral("Garanti Bitiş Tarihi"),
         .field = QStringLiteral("GARANTI_BITIS_TARIHI"),
         .editor = Kind::Date},
        {.caption = QStringLiteral("Garanti Bitiş Km"),
         .field = QStringLiteral("GARANTI_BITIS_KM"),
         .editor = Kind::WholeNumber,
         .mask = kNumberMask},
        {.caption = QStringLiteral("Satınalma Tarihi"),
         .field = QStringLiteral("SATINALMA_TARIHI"),
         .editor = Kind::Date},
        {.caption = QStringLiteral("Satınalınan Firma"), .field = QStringLiteral("SATINALMA_FIRMA")},
        {.caption = QStringLiteral("Telefon No"), .field = QStringLiteral("FIRMA_TEL")},
        {.caption = QStringLiteral("Fiyat"),
         .field = QStringLiteral("FIYAT"),
         .editor = Kind::Money,
         .mask = kMoneyMask},
        {.caption = QStringLiteral("Açıklama"), .field = QStringLiteral("ACIKLAMA")},
        // The readings were designed without captions: they show the columns' own names.
        {.field = QStringLiteral("KM")},
        {.caption = QStringLiteral("Motor Saat"), .field = QStringLiteral("MOTOR_SAAT")},
        {.caption = QStringLiteral("Uyarı KM"), .field = QStringLiteral("UYARI_KM")},
        {.caption = QStringLiteral("Uyarı Motor Saat"), .field = QStringLiteral("UYARI_MOTOR_SAAT")},
    };
    for (const ui::PropertyRow &row : rows)
        m_grid->addRow(row);
}

void TFrm_Lastik_Karti::cxButton1Click()
{
    if (!m_grid->acceptPendingValue()) return; // the grid has said why
    try {
        m_session.save();
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    finish(Accepted);
}

void TFrm_Lastik_Karti::cxButton2Click()
{
    try {
        m_session.cancel();
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
    }
    finish(Rejected);
}

// Closing the window by any other way than the two commands cancels, as "Vazgeç" does.
void TFrm_Lastik_Karti::reject()
{
    cxButton2Click();
}

void TFrm_Lastik_Karti::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return;
    QDialog::keyPressEvent(event);
}

void TFrm_Lastik_Karti::finish(int result)
{
    if (!m_finished) {
        m_finished = true;
        m_session.end();
        s_mode = TyreCardMode::None;
    }
    QDialog::done(result);
}

} // namespace pelvo::tyres

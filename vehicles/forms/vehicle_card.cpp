/*
 * Builds the vehicle card on RecordCard from a fixed look, a session that wraps VehicleCardSession
 * in the given mode, and a list of property rows. The grid is set to post each accepted value at
 * once, the rows are added, and start() then binds the card to Tbl_Arac_Kart.
 */
#include "vehicles/forms/vehicle_card.h"

#include "db/fleet_module.h"
#include "ui/design_metrics.h"
#include "ui/property/property_grid.h"

#include <QLineEdit>

namespace pelvo::vehicles {

namespace {

using Kind = ui::PropertyEditorKind;

// Pressures are whole numbers grouped by thousands.
const QString kPressureMask = QStringLiteral(",0");
// Readings are whole numbers shown as typed, without grouping.
const QString kReadingMask = QStringLiteral("0");

// The card's fixed look: its object name, title, heading, a 420 by 330 size and the object names
// of its two buttons.
const ui::RecordCardLook kLook{QStringLiteral("TFrm_Arac_Kart"),
                               QStringLiteral("Araç Tanımları"),
                               QStringLiteral("Araç Bilgilerini Giriş Yapınız :"),
                               QSize(420, 330),
                               QStringLiteral("cxButton2"),
                               QStringLiteral("cxButton1")};

} // namespace

VehicleCard::VehicleCard(db::FleetModule &dm, VehicleCardMode mode, QWidget *parent)
    : RecordCard(parent, kLook, std::make_unique<ui::RecordCardSession<VehicleCardSession>>(dm, mode))
{
    // The caption width is given in design pixels and converted by designPixels.
    propertyGrid()->setCaptionWidth(ui::designPixels(114));
    propertyGrid()->setCaptionColor(QColor(0xFF, 0xFF, 0xE1));
    propertyGrid()->setPostEachValue(true);
    // The rows are added before start(), which binds them to the dataset.
    addRows(dm);
    start(dm.Tbl_Arac_Kart);
}

void VehicleCard::addRows(db::FleetModule &dm)
{
    // The type row picks its value from Tbl_Arac_Tipi through that table's ARAC_TIPI field.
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
        {.caption = QStringLiteral("KM"),
         .field = QStringLiteral("KM"),
         .editor = Kind::WholeNumber,
         .mask = kReadingMask},
        {.caption = QStringLiteral("Motor Saat"),
         .field = QStringLiteral("MOTOR_SAAT"),
         .editor = Kind::WholeNumber,
         .mask = kReadingMask},
    };
    for (const ui::PropertyRow &row : rows)
        addRow(row);

    // The pressures stand at the left like the text rows above them.
    for (const QString &field : {QStringLiteral("ON_LASTIK_BASINCI"), QStringLiteral("ARKA_LASTIK_BASINCI")}) {
        // A pressure editor that is not a line edit keeps its own alignment.
        if (auto *edit = qobject_cast<QLineEdit *>(propertyGrid()->editor(field)))
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace pelvo::vehicles

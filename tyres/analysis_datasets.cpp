/*
 * Copies a TyreAnalysis into in-memory datasets, one each for tyre lives, brand costs and alerts,
 * so they can be listed like database rows. Each fill function hands its column list to a Filling
 * guard, which redefines and reopens the dataset with controls disabled. Rows are then appended
 * with values in column order. When the guard goes out of scope, the dataset moves to its first
 * row and controls come back on. Missing figures and invalid dates are stored as null.
 */
#include "tyres/analysis_datasets.h"

#include "db/dataset.h"
#include "tyres/tyre_analysis.h"

#include <initializer_list>

namespace pelvo::tyres {

namespace {

using db::FieldKind;

// Often enough for a moving progress bar, seldom enough to cost nothing.
constexpr int kProgressEvery = 5000;

db::FieldInfo field(const char16_t *name, FieldKind kind = FieldKind::Text)
{
    return {.name = QString::fromUtf16(name), .kind = kind};
}

// An empty optional becomes a null QVariant, so the column shows no value instead of zero or a
// default date.
QVariant orNull(const std::optional<double> &value) { return value ? QVariant(*value) : QVariant(); }
QVariant orNull(const std::optional<QDate> &value) { return value ? QVariant(*value) : QVariant(); }
// An invalid date is stored as null the same way.
QVariant orNull(const QDate &value) { return value.isValid() ? QVariant(value) : QVariant(); }

// Empties `dataset` and appends one row per call of `row`, announcing the rows once at the end.
class Filling {
public:
    // The dataset is closed, given the new fields and reopened empty; controls are disabled last,
    // so attached views are not told of every append.
    Filling(db::Dataset &dataset, const std::vector<db::FieldInfo> &fields) : m_dataset(dataset)
    {
        m_dataset.close();
        m_dataset.defineInMemory(fields);
        m_dataset.open();
        m_dataset.disableControls();
    }
    // Moving to the first row before controls return means views show the top of the list once
    // filling ends, including when a fill throws midway.
    ~Filling()
    {
        m_dataset.first();
        m_dataset.enableControls();
    }
    // Values are set by position, so the list must follow the field list's order: the first value
    // goes to field 0, the second to field 1, and so on.
    void append(std::initializer_list<QVariant> values, const RowProgress &progress)
    {
        m_dataset.append();
        int index = 0;
        for (const QVariant &value : values)
            m_dataset.setCurrentValue(index++, value);
        m_dataset.post();
        // The callback fires each time the row count reaches a multiple of 5000, at 5000, 10000
        // and so on; a fill of 4999 rows never calls it.
        if (progress && m_dataset.recordCount() % kProgressEvery == 0)
            progress(m_dataset.recordCount());
    }

private:
    db::Dataset &m_dataset;
};

// Gives the text for the UYARI_TURU column; a value outside the listed kinds gives an empty
// string.
QString alertKindText(AlertKind kind)
{
    switch (kind) {
    case AlertKind::AtLegalMinimum:
        return QStringLiteral("Yasal sınırda");
    case AlertKind::AtWarningDepth:
        return QStringLiteral("Uyarı derinliğinde");
    case AlertKind::NearLegalMinimum:
        return QStringLiteral("Yasal sınıra yaklaşıyor");
    case AlertKind::WarrantyEnded:
        return QStringLiteral("Garanti süresi doldu");
    case AlertKind::WarrantyEnding:
        return QStringLiteral("Garanti süresi doluyor");
    case AlertKind::WarrantyKmReached:
        return QStringLiteral("Garanti km'si doldu");
    case AlertKind::DotTooOld:
        return QStringLiteral("DOT yaşı");
    case AlertKind::DotUnreadable:
        return QStringLiteral("DOT okunamadı");
    case AlertKind::WarningKmReached:
        return QStringLiteral("Uyarı km'si");
    }
    return {};
}

} // namespace

void fillTyreLives(db::Dataset &dataset, const TyreAnalysis &analysis, const RowProgress &progress)
{
    Filling filling(dataset, {field(u"LASTIK_ID", FieldKind::Integer),
                              field(u"SERI_NO"),
                              field(u"PLAKA"),
                              field(u"POZISYON"),
                              field(u"MARKA"),
                              field(u"MODEL"),
                              field(u"EBAT"),
                              field(u"DOT_NO"),
                              field(u"OLCUM_SAYISI", FieldKind::Integer),
                              field(u"DIS_OMRU", FieldKind::Integer),
                              field(u"SON_OLCUM_TARIHI", FieldKind::Date),
                              field(u"SON_DERINLIK", FieldKind::Float),
                              field(u"ASINMA", FieldKind::Float),
                              field(u"OLCULEN_KM", FieldKind::Float),
                              field(u"FIYAT", FieldKind::Float),
                              field(u"KM_MALIYETI", FieldKind::Float),
                              field(u"UYARI_KALAN_KM", FieldKind::Float),
                              field(u"UYARI_TARIHI", FieldKind::Date),
                              field(u"YASAL_KALAN_KM", FieldKind::Float),
                              field(u"YASAL_TARIHI", FieldKind::Date)});
    for (const TyreLife &life : analysis.tyres) {
        const TyreRecord &t = life.tyre;
        const TreadWear &w = life.wear;
        // kmRun, the counts and the text fields go in directly, while the figures held as
        // optionals or dates pass through orNull.
        filling.append({t.id,
                        t.serial,
                        t.plate,
                        t.position,
                        t.brand,
                        t.model,
                        t.size,
                        t.dot,
                        w.readingCount,
                        w.treadLives,
                        orNull(w.lastDate),
                        orNull(w.lastDepth),
                        orNull(w.wearPerThousandKm),
                        w.kmRun,
                        orNull(t.price),
                        orNull(life.costPerThousandKm),
                        orNull(life.toWarningDepth.kmLeft),
                        orNull(life.toWarningDepth.date),
                        orNull(life.toLegalMinimum.kmLeft),
                        orNull(life.toLegalMinimum.date)},
                       progress);
    }
}

void fillBrandCosts(db::Dataset &dataset, const TyreAnalysis &analysis)
{
    Filling filling(dataset, {field(u"MARKA"), field(u"MODEL"), field(u"EBAT"),
                              field(u"LASTIK_SAYISI", FieldKind::Integer), field(u"MALIYETLI_SAYI", FieldKind::Integer),
                              field(u"OLCULEN_KM", FieldKind::Float), field(u"TOPLAM_FIYAT", FieldKind::Float),
                              field(u"KM_MALIYETI", FieldKind::Float), field(u"ASINMA", FieldKind::Float)});
    // An empty callback is passed, so brand rows report no progress.
    for (const BrandCost &b : analysis.brands)
        filling.append({b.brand, b.model, b.size, b.tyreCount, b.costedTyreCount, b.kmRun, b.price,
                        orNull(b.costPerThousandKm), orNull(b.wearPerThousandKm)},
                       {});
}

void fillTyreAlerts(db::Dataset &dataset, const TyreAnalysis &analysis, const RowProgress &progress)
{
    Filling filling(dataset,
                    {field(u"LASTIK_ID", FieldKind::Integer), field(u"SERI_NO"), field(u"PLAKA"), field(u"POZISYON"),
                     field(u"MARKA"), field(u"MODEL"), field(u"EBAT"), field(u"UYARI_TURU"), field(u"UYARI")});
    for (const TyreAlert &alert : analysis.alerts) {
        // alert.tyre is an index into analysis.tyres, so each alert must belong to the same
        // analysis it is listed from.
        const TyreRecord &t = analysis.tyres[size_t(alert.tyre)].tyre;
        filling.append(
            {t.id, t.serial, t.plate, t.position, t.brand, t.model, t.size, alertKindText(alert.kind), alert.text},
            progress);
    }
}

} // namespace pelvo::tyres

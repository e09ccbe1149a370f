/*
 * Builds a fixed-size, borderless about dialog: a banner with the branded program name, a
 * two-column read-only list of product and maker details, and a close button that accepts the
 * dialog. The details come from the program identity and maker contact functions when the dialog
 * is built. Because the window has no frame, showEvent places it over its parent.
 */
#include "app/forms/about_box.h"

#include "catalog/maker_contact.h"
#include "catalog/program_identity.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelvo::app {

namespace maker = catalog::maker;

namespace {

QLabel *banner()
{
    // The banner is only a styled label with the branded name, fixed at 72 pixels high so the
    // layout gives the rest of the height to the details list.
    auto *label = new QLabel(catalog::program::brandedName());
    label->setObjectName(QStringLiteral("Image1"));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(72);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-size: 20pt; font-weight: bold;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #6fa3d8); }"));
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FRMHAKKINDA"));
    setAutoFillBackground(true);
    // The Window role is set to white and the background is filled, so the frameless dialog shows
    // white around the list and buttons.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *details = new QTreeWidget;
    details->setObjectName(QStringLiteral("cxVerticalGrid1"));
    details->setColumnCount(2);
    details->setHeaderHidden(true);
    details->setRootIsDecorated(false);
    details->setSelectionMode(QAbstractItemView::NoSelection);
    details->setFocusPolicy(Qt::NoFocus);
    // Each row is a label and a value; the ": " prefix keeps the values lined up after the first
    // column is sized to its longest label.
    const QList<QStringList> rows = {
        {QStringLiteral("Ürün Adı"), u": " + catalog::program::productName()},
        {QStringLiteral("Versiyon"), u": " + catalog::program::version()},
        {QStringLiteral("Firma"), u": " + maker::name()},
        {QStringLiteral("Telefon"), u": " + maker::telephone()},
        {QStringLiteral("Gsm"), u": " + maker::mobile()},
        {QStringLiteral("Web"), u": " + maker::webAddress()},
        {QStringLiteral("E-Mail"), u": " + maker::supportMail()},
    };
    for (const QStringList &row : rows)
        details->addTopLevelItem(new QTreeWidgetItem(row));
    details->resizeColumnToContents(0);
    details->header()->setStretchLastSection(true);

    auto *closeButton = new QPushButton(QStringLiteral("&Kapat"));
    closeButton->setObjectName(QStringLiteral("cxButton1"));
    closeButton->setFixedSize(75, 25);
    // Accepting ends the exec() call in MainWindow::showAboutBox, which then destroys the dialog.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 8);
    layout->addWidget(banner());
    layout->addWidget(details);
    layout->addLayout(buttons);
    buttons->setContentsMargins(8, 0, 8, 0);
    setFixedSize(380, 320);
}

// Borderless windows are not placed by the window manager: centre on the main window.
void AboutBox::showEvent(QShowEvent *event)
{
    // Subtracting the dialog's own centre gives its top-left corner: over a parent centred at
    // (640, 400), a 380×320 dialog (rect centre (189, 159)) moves to (451, 241).
    if (const QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace pelvo::app

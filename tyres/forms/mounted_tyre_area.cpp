/*
 * Builds a horizontal splitter that holds the vehicle's tyre grid and the wheel diagram, plus a
 * combo box that picks which of the two are shown. The constructor fills the combo and applies the
 * view loaded from the program folder. From then on, each choice the user makes is applied and
 * stored, with a file error shown when storing fails. setView keeps the combo's current item and
 * both panes in step.
 */
#include "tyres/forms/mounted_tyre_area.h"

#include "tyres/forms/wheel_diagram_panel.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

#include <QComboBox>

namespace pelvo::tyres {

MountedTyreArea::MountedTyreArea(db::FleetModule &dm, const ui::DataGrid &vehicles, ui::DataGrid &tyres,
                                 const QString &programFolder, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), m_tyres(tyres),
      m_diagram(new WheelDiagramPanel(dm, vehicles, tyres, programFolder)), m_choice(new QComboBox)
{
    setObjectName(QStringLiteral("mountedTyreArea"));
    setChildrenCollapsible(false);
    // It stands where the grid stood and takes the room the grid took.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The grid passed in becomes pane 0 and the diagram pane 1. With equal stretch factors they
    // share the width evenly while both are visible.
    addWidget(&m_tyres);
    addWidget(m_diagram);
    setStretchFactor(0, 1);
    setStretchFactor(1, 1);

    m_choice->setObjectName(QStringLiteral("mountedTyreViewChoice"));
    m_choice->setAccessibleName(QStringLiteral("Araçtaki lastiklerin görünümü"));
    m_choice->setFocusPolicy(Qt::TabFocus);
    m_choice->addItem(QStringLiteral("Liste"), int(MountedTyreView::List));
    m_choice->addItem(QStringLiteral("Liste ve Şema"), int(MountedTyreView::ListAndDiagram));
    m_choice->addItem(QStringLiteral("Şema"), int(MountedTyreView::Diagram));
    setView(loadMountedTyreView(programFolder));
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the setView
    // call above never stores the view again.
    connect(m_choice, &QComboBox::activated, this, [this, programFolder](int index) {
        const auto view = MountedTyreView(m_choice->itemData(index).toInt());
        setView(view);
        if (!storeMountedTyreView(programFolder, view))
            ui::Messages::showFileError(this, mountedTyreViewFile(programFolder),
                                        QStringLiteral("Lastik görünümü seçimi kaydedilemedi."));
    });
}

void MountedTyreArea::setView(MountedTyreView view)
{
    // For a value none of the three items carries, findData gives -1 and the combo shows no item,
    // while both panes stay visible.
    m_choice->setCurrentIndex(m_choice->findData(int(view)));
    m_tyres.setVisible(view != MountedTyreView::Diagram);
    m_diagram->setVisible(view != MountedTyreView::List);
}

} // namespace pelvo::tyres

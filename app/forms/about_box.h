#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace pelvo::app {

// The about box: the product, its version and the maker's contact details.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

    QTreeWidget *cxVerticalGrid1 = nullptr;
    QPushButton *cxButton1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pelvo::app

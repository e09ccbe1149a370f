#pragma once

#include <QDialog>

namespace pelvo::app {

// The about box: the product, its version and the maker's contact details.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pelvo::app

#pragma once

#include "toolkit/uPadrao.h"

#include <QPointer>
#include <QVariantAnimation>
#include <functional>

class RectangleWidget;
class TVXImage;

// The splash: the product artwork, the maker's logo and the bottom artwork on a white page, uncovered in
// one second; three seconds after it shows it hands over to the login screen.
class TfrmLoading : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmLoading(QWidget* parent = nullptr);

    TVXImage* imgProduto;
    TVXImage* imgLogoFabricante;
    TVXImage* imgRodape;
    RectangleWidget* rectCapa;
    QTimer* timerLogin;

    // Creates the login screen the splash hands over to; the application sets it before the host shows.
    static std::function<TfrmPadrao*()> CriarLogin;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void entregarAoLogin();
    QPointer<QVariantAnimation> FRevelar;
};

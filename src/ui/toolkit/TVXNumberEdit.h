#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

// A number field that never shows the system keyboard: tapping it opens the application's number pad.
// Leaving it rewrites the text as a number within the limits, in the field's format.
class TVXNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVXNumberEdit(QWidget* parent = nullptr);

    QChar DecimalSeparator;
    int DecimalPlaces = 2;
    int FixedSize = 0; // digits of the integer part; 0 = free
    double MinValue = 0;
    bool UseMinValue = false;
    double MaxValue = 0;
    bool UseMaxValue = false;
    QColor KeyboardColor = QColor(0xFFF0F0F0);
    bool Search = false;
    bool ReadOnly = false;
    std::function<void(TVXNumberEdit* Sender)> OnSearch;
    std::function<void(TVXNumberEdit* Sender)> OnCloseKeyboard;

    // The text read with the regional settings; 0 when it is not a number.
    double Value() const;
    // Writes the value in the field's format.
    void setValue(double valor);
    // Opens the number pad for this field.
    void ShowKeyboard();
    // A key of the pad, taken as typed input.
    void TeclaPad(int KeyCode);
    // Rewrites the text as a number within the limits, in the field's format (done when leaving the field).
    void Normalizar();
    // The accepted characters.
    static const QString Aceitos;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString formatar(double valor) const;
    void inserir(const QString& texto);
    bool FPrimeiraTecla = false;
};

#pragma once

#include <QString>

// The progress dialog a long server operation drives (catalogue runs, media downloads, database
// downloads). The screens implement it; every call comes on the main thread.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void setDescricao(const QString& texto) = 0;
    virtual void setContador(const QString& texto) = 0;   // "12 de 40", "1,50 MB de 3,00 MB"
    virtual void setPercentual(const QString& texto) = 0; // "30%"
    virtual double Maximo() const = 0;
    virtual void setMaximo(double valor) = 0;
    virtual double Valor() const = 0;
    virtual void setValor(double valor) = 0;
    // Closes and frees the dialog.
    virtual void Fechar() = 0;
};

// "1023 B", "1,00 KB", "1,50 MB", "2,00 GB" (decimal separator of the regional settings).
QString FormatarTamanho(qint64 n);

// How server operations report progress on the dialog they drive. Callable from any thread: the dialog is
// updated on the main thread, in call order.
class ServiceProgress {
public:
    // The driven dialog (none: progress goes nowhere), set on the main thread.
    ProgressView* Progress = nullptr;
    // While true the counter text is left alone (a run showing its own counter). Read and written on the
    // main thread only; workers go through TravarContador.
    bool LockProgress = false;

    // Sets LockProgress on the main thread, in order with the progress calls made before it.
    void TravarContador(bool travado);

    // A new step: its text, and counter, percentage and bar back to zero.
    void ProgressoTexto(const QString& texto);
    // `feito` of `total` (bytes or items). The bar never moves back.
    void ProgressoPasso(qint64 total, qint64 feito, bool emBytes);
    // `lidos` of the bar's maximum.
    void ProgressoBytes(double lidos, bool emBytes);
    // Receive progress of a download: the maximum becomes the announced length.
    void RequestReceiveData(qint64 lidos, qint64 total);
    // One more piece of a task counted in items.
    void TarefaInc(double Lidos);
    // Closes the driven dialog and forgets it.
    void ProgressClose();

private:
    void atualizarBytes(double lidos, bool emBytes);
};

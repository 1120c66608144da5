/*
 * Turns progress reports from workers into updates of the driven dialog. The reports are queued to
 * the main thread and look at `Progress` there, so one that arrives after the dialog was closed
 * does nothing. The queued calls hold `this`, so the object must outlive them. Byte counts,
 * received data and task increments meet in `atualizarBytes`, while steps set the dialog's fields
 * directly.
 */
#include "ServiceProgress.h"

#include "MainThread.h"
#include "app/Formatos.h"

#include <cmath>

namespace {
// An unknown or zero total gives 0 instead of a division by zero, and an overrun stops at 100: 3
// of 10 gives 30, 12 of 10 gives 100.
double percentual(double feito, double total) {
    return total <= 0 ? 0 : qMin(feito / total * 100.0, 100.0);
}

QString textoPercentual(double p) {
    return FormatFloat(QStringLiteral("##0%"), p);
}

QString contador(double feito, double total, bool emBytes) {
    if (emBytes)
        return FormatarTamanho(qint64(feito)) + QStringLiteral(" de ") + FormatarTamanho(qint64(total));
    return QString::number(qint64(feito)) + QStringLiteral(" de ") + FloatToStr(total);
}
} // namespace

QString FormatarTamanho(qint64 n) {
    const QString duasCasas = QStringLiteral("0.00");
    if (n < 1024) return QString::number(n) + QStringLiteral(" B");
    if (n < 1048576) return FormatFloat(duasCasas, n / 1024.0) + QStringLiteral(" KB");
    if (n < 1073741824) return FormatFloat(duasCasas, n / 1048576.0) + QStringLiteral(" MB");
    return FormatFloat(duasCasas, n / 1073741824.0) + QStringLiteral(" GB");
}

void ServiceProgress::ProgressoTexto(const QString& texto) {
    RunOnMainThread([this, texto] {
        if (!Progress) return;
        Progress->setDescricao(texto);
        Progress->setContador(QStringLiteral("0 de 0"));
        Progress->setPercentual(QStringLiteral("0%"));
        Progress->setMaximo(0);
        Progress->setValor(0);
    });
}

void ServiceProgress::ProgressoPasso(qint64 total, qint64 feito, bool emBytes) {
    RunOnMainThread([this, total, feito, emBytes] {
        if (!Progress || LockProgress) return;
        Progress->setMaximo(double(total));
        Progress->setContador(contador(double(feito), Progress->Maximo(), emBytes));
        Progress->setPercentual(textoPercentual(percentual(double(feito), double(total))));
        // Only the bar is held back; counter and percentage above follow `feito` even when it
        // falls.
        if (feito > Progress->Valor()) Progress->setValor(double(feito));
    });
}

void ServiceProgress::ProgressoBytes(double lidos, bool emBytes) {
    RunOnMainThread([this, lidos, emBytes] { atualizarBytes(lidos, emBytes); });
}

void ServiceProgress::RequestReceiveData(qint64 lidos, qint64 total) {
    RunOnMainThread([this, lidos, total] {
        // Without an announced length the previous maximum stays in force.
        if (Progress && total > 0) Progress->setMaximo(double(total));
        atualizarBytes(double(lidos), true);
    });
}

void ServiceProgress::TarefaInc(double Lidos) {
    // `Valor` is read inside the queued call because the dialog may be touched on the main thread
    // only.
    RunOnMainThread([this, Lidos] {
        if (Progress) atualizarBytes(Progress->Valor() + Lidos, false);
    });
}

void ServiceProgress::TravarContador(bool travado) {
    RunOnMainThread([this, travado] { LockProgress = travado; });
}

void ServiceProgress::ProgressClose() {
    RunOnMainThread([this] {
        if (Progress) Progress->Fechar();
        // `Fechar` frees the dialog, so the pointer is dropped at once for the calls still queued.
        Progress = nullptr;
    });
}

void ServiceProgress::atualizarBytes(double lidos, bool emBytes) {
    if (!Progress || LockProgress) return;
    const double maximo = Progress->Maximo();
    Progress->setContador(contador(lidos, maximo, emBytes));
    const double p = percentual(lidos, maximo);
    // The established dialog skips 92 %: kept so the screens behave as users know them.
    if (std::lround(p) == 92) return;
    Progress->setPercentual(textoPercentual(p));
    Progress->setValor(lidos);
}

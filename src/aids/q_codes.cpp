// The Q-code table. Continuation lines are written with the scale digit after the main code
// ("QRI1"), which keeps the source readable; the table keeps the first three characters, so a
// continuation line has exactly the code of its main entry.
#include "aids/q_codes.h"

#include <array>
#include <vector>

#include "text/cp1252.h"

namespace aids {

namespace {

// One entry as written in the source, before qCodes converts it.
struct Source {
    // Must have at least three characters, because qCodes copies exactly three. Continuation lines
    // carry a fourth, the scale digit, which is dropped.
    const char* code;
    // Converted to Windows-1252 when the table is built.
    const char* text;  // UTF-8
};

// Order matters, because the look-up treats the entries right after a main code as its scale
// lines. Each continuation line must therefore follow its main entry directly. Only five of them
// can be shown, as with QRK1..QRK5, since the window has six labels. The array is sized
// kQCodeCount.
constexpr std::array<Source, kQCodeCount> kSource = {{
    {"QRA", "¿Cual es el nombre de su estacion?"},
    {"QRB", "¿A que distancia esta usted de mi estacion?"},
    {"QRG",
     "¿Quiere decirme cual es mi frecuencia exacta (o la de...)? Su frecuencia exacta es... KHz."},
    {"QRH", "¿Varia mi frecuencia? Su frecuencia varia."},
    {"QRI", "¿Cual es el tono de mi transmision? El tono de su transmision es..."},
    {"QRI1", "1 - Bueno"},
    {"QRI2", "2 - Variable"},
    {"QRI3", "3 - Malo"},
    {"QRJ",
     "¿Esta usted recibiendome mal? ¿Son mis señales debiles? No puedo recibirlo. Sus señales "
     "son demasiado debiles."},
    {"QRK", "¿Cual es la inteligibilidad de sus señales"},
    {"QRK1", "1 - Mala"},
    {"QRK2", "2 - Pobre"},
    {"QRK3", "3 - Regular"},
    {"QRK4", "4 - Buena"},
    {"QRK5", "5 - Excelente"},
    {"QRL",
     "¿Esta usted ocupado? Estoy ocupado (o estoy ocupado con...). Haga el favor de no "
     "interferir."},
    {"QRM", "¿Esta usted interfiriendo? Estoy interfiriendo"},
    {"QRM1", "1 - Nada"},
    {"QRM2", "2 - Apenas"},
    {"QRM3", "3 - Moderadamente"},
    {"QRM4", "4 - Severamente"},
    {"QRM5", "5 - Extremadamente"},
    {"QRN", "¿Le molestan los atmosfericos?. Me molestan los atmosfericos"},
    {"QRN1", "1 - Nada"},
    {"QRN2", "2 - Apenas"},
    {"QRN3", "3 - Moderadamente"},
    {"QRN4", "4 - Severamente"},
    {"QRN5", "5 - Extremadamente"},
    {"QRO", "¿Debo aumentar la potencia? Aumente la potencia."},
    {"QRP", "¿Debo disminuir la potencia? Disminuya la potencia."},
    {"QRQ",
     "¿Debo transmitir mas rapidamente? Transmita mas rapidamente (... Palabras por minuto)."},
    {"QRS", "¿Debo transmitir mas lentamente? Transmita mas lentamente (... Palabras por minuto)."},
    {"QRT", "¿Debo dejar de transmitir? Deje de transmitir."},
    {"QRU", "¿Tiene algo para mi? No tengo nada para usted."},
    {"QRV", "¿Esta usted listo? Estoy listo."},
    {"QRW",
     "¿Debo decirle a ... Que usted lo esta llamando en ... kHz? Sirvase informar a ... Que lo "
     "estoy llamando en ... kHz."},
    {"QRX", "¿Cuando me llamara de nuevo? Le llamare de nuevo a las ... (en kHz)."},
    {"QRY", "¿Cual es mi turno? Su turno es nº ..."},
    {"QRZ", "¿Quien me llama? Usted esta siendo llamado por ... (en kHz)."},
    {"QSA",
     "¿Cual es la intensidad de mis señales (o las de ...) La intensidad de sus señales (o las "
     "de ...) es"},
    {"QSA1", "1 - Apenas perceptibles"},
    {"QSA2", "2 - Debiles"},
    {"QSA3", "3 - Bastante buenas"},
    {"QSA4", "4 - Buenas"},
    {"QSA5", "5 - Muy buenas"},
    {"QSB", "¿Se desvanecen mis señales? Sus señales se desvanecen (fading)."},
    {"QSD", "¿Es mi manipulacion defectuosa? Su manipulacion es defectuosa."},
    {"QSG", "¿Debo transmitir ... Mensajes a la vez? Transmita ... Mensajes a la vez."},
    {"QSK",
     "¿Puede escucharme entre sus señales, y si es asi, puedo interrumpir su transmision? Puedo "
     "escucharlo entre mis señales; interrumpa mi transmision."},
    {"QSL", "¿Puede acusar recibo? Acuso recibo."},
    {"QSM",
     "¿Debo repetir el mensaje que le he transmitido o algun mensaje anterior? Repita el ultimo "
     "mensaje que ha transmitido (o el mensaje/s nº...)."},
    {"QSN",
     "¿Me ha escuchado (o ha escuchado a...) en ... kHz? Lo escuche a usted (o a ...) en ... kHz."},
    {"QSO",
     "¿Puede comunicarse con ... Directamente o con retransmision? Puedo comunicarme con ... "
     "Directamente (o con retransmision por intermedio de ...)."},
    {"QSP", "¿Quiere retransmitir a ...? Retransmitire a ..."},
    {"QSU",
     "¿Debo transmitir o responder en esta frecuencia (o en ... kHz)? Transmita o responda en "
     "esta frecuencia (o en ... kHz)."},
    {"QSV",
     "¿Debo transmitir una serie de Vs en esta frecuencia (o en ... kHz)? Transmita o responda "
     "en esta frecuencia (o en ... kHz)."},
    {"QSW",
     "¿Quiere usted transmitir en esta frecuencia (o en ... kHz)? Voy a transmir en esta "
     "frecuencia (o en ... kHz)."},
    {"QSX", "¿Quiere escuchar a ... en ... kHz? Estoy escuchando a ... En ... kHz."},
    {"QSY",
     "¿Debo pasar a transmitir en otra frecuencia? Pase a transmitir en otra frecuencia (o en "
     "... kHz)."},
    {"QSZ",
     "¿Debo transmitir cada palabra o grupo de palabras mas de una vez? Transmita cada palabra "
     "dos veces (o ... veces)."},
    {"QTA",
     "¿Debo cancelar el mensaje numero ... Como si no se hubiera transmitido? Cancele el "
     "mensaje numero ... Como si no se hubiera transmitido."},
    {"QTB",
     "¿Esta de acuerdo con mi cuenta de palabras? No estoy de acuerdo con su cuenta de "
     "palabras; repetire la primera letra o digito de cada palabra o grupo."},
    {"QTC", "¿Cuantos mensajes tiene usted para transmitir? Tengo ... Mensajes para transmitir."},
    {"QTH", "¿Cual es su ubicación? Mi ubicación es ..."},
    {"QTR", "¿Cual es la hora exacta? La hora es ..."},
    {"QUA",
     "Tiene usted noticias de ... (letras de llamada). Aquí tiene noticias de ... (llamada)."},
}};

}  // namespace

std::span<const QCode> qCodes() {
    // Built once on the first call, in kSource order, and kept for the rest of the run. The
    // returned span points into this vector.
    static const std::vector<QCode> table = [] {
        std::vector<QCode> entries;
        // Reserves one slot per source entry, since each becomes exactly one QCode.
        entries.reserve(kSource.size());
        for (const Source& s : kSource) {
            // std::string(s.code, 3) keeps the first three characters, so "QRI1" becomes "QRI" and
            // matches its main entry. The text is converted from UTF-8 to Windows-1252, the
            // encoding of the window's box and labels, so "¿" and "ñ" become single bytes.
            entries.push_back({std::string(s.code, 3), text::cp1252::fromUtf8Lossy(s.text)});
        }
        return entries;
    }();
    // The span stays valid for the whole program, because the vector behind it is static.
    return table;
}

}  // namespace aids

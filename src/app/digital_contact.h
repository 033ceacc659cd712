// A contact that a digital-mode program sent as typed fields (its "QSO Logged" message) as the
// ADI text that the log's ADIF import reads, so that such a contact goes the same way into the
// log as one sent as ADIF.
#pragma once

#include <string>

#include "net/digital_message.h"

namespace app {

// A header, then one record: CALL, GRIDSQUARE, FREQ (the Tx frequency in megahertz) and BAND,
// MODE and SUBMODE (the program's mode name as ADIF pairs it: FT4 is MFSK with SUBMODE FT4; a
// name ADIF does not know as sent), QSO_DATE and TIME_ON, QSO_DATE_OFF and TIME_OFF (UTC: a time
// sent in local time is turned with the machine's zone rules), RST_SENT, RST_RCVD, TX_PWR,
// COMMENT, NAME, OPERATOR, STATION_CALLSIGN, MY_GRIDSQUARE, STX_STRING, SRX_STRING, PROP_MODE.
// Empty fields are left out; so are the date and time when the message gives no moment that
// can be placed in UTC (a zone named without its offset), and the import then says why the
// contact is not stored.
std::string adifOfQso(const net::digital::QsoLogged& qso);

}  // namespace app

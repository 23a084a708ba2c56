#pragma once
// The login of a company opening with its dialog: a first run logs in without it; otherwise
// the dialog runs until a good password or "Cancel".

namespace tesela::users {

class LoginService;
class Tformacceso;

// True when a user is logged in; false after "Cancel" (the company is not opened for work and
// the company selection is to be offered again).
bool logInAtCompanyOpening(LoginService& login, Tformacceso& dialog);

} // namespace tesela::users

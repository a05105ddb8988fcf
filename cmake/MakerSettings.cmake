# The maker's web domain and contact address that the About panel shows and opens as links.
# They reach the compiler's command line and the link opener, so they may hold only what a
# plain domain and address need: letters, digits and .-_+, and one @ in the address.
# Anything else stops the configure step with one line that names the setting.

set(QUORVANE_MAKER_DOMAIN "pellucor.example" CACHE STRING "Maker's web domain shown in the About panel")
set(QUORVANE_MAKER_ADDRESS "hello@pellucor.example" CACHE STRING "Maker's contact e-mail address shown in the About panel")

if(NOT QUORVANE_MAKER_DOMAIN MATCHES "^[A-Za-z0-9._+-]+$")
    message(FATAL_ERROR "QUORVANE_MAKER_DOMAIN must be letters, digits and .-_+")
endif()

if(NOT QUORVANE_MAKER_ADDRESS MATCHES "^[A-Za-z0-9._+-]+@[A-Za-z0-9._+-]+$")
    message(FATAL_ERROR "QUORVANE_MAKER_ADDRESS must be letters, digits and .-_+ around one @")
endif()

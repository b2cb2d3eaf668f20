// FirebaseMessaging: what Firebase messaging hands to its event handlers (a
// push registration token, a received message).
#pragma once

#include <map>
#include <string>

/// The device's push registration token, new or renewed.
struct MessagingTokenReceived {
    std::string token;
};

/// A push message that reached the device.
struct MessagingMessageReceived {
    std::string from;  // the sender
    std::string messageId;
    std::map<std::string, std::string> data;  // the message's key-value payload
};

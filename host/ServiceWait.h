#pragma once

#include "platform/HttpClient.h"

#include <QString>

class PageHost;

// One request to the title service, waited for under the progress display
// with Cancel: while it waits only the display takes the user's input, so
// nothing clicked or typed meanwhile is carried out afterwards, and Cancel
// gives the request up at once.
struct ServiceAnswer : HttpClient::Answer {
    bool cancelled = false;
};

// `titleBox` is the box-text line of the display's title; `label` its line of text.
ServiceAnswer askService(PageHost& host, const QString& url, int titleBox, const QString& label);

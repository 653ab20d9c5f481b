package com.carline.sdk;

/**
 * Where the development services say what they were asked to do; on a phone
 * standard output goes to the system log under the tag "System.out".
 */
final class DevLog {
    private DevLog() {}

    static void call(String service, String method, Object... args) {
        StringBuilder line = new StringBuilder("carline-sdk ").append(service).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(args[i]);
        }
        System.out.println(line.append(')'));
    }

    // A JSON string literal of `text`.
    static String quote(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
                    else out.append(c);
            }
        }
        return out.append('"').toString();
    }
}

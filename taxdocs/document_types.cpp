// The document types of sales and purchases.
